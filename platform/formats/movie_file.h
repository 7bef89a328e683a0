#pragma once
// What a movie file holds, told by its content: every movie carries a ".Dll"
// name, whatever it is.
#include <string>
#include <string_view>

namespace velora::platform {

enum class MovieKind {
  NotAMovie,
  Html,  // an HTML document
  Swf,   // a Flash movie: "FWS" (plain), "CWS" (zlib) or "ZWS" (LZMA)
};

// By the file's first bytes alone.
MovieKind MovieKindOf(std::string_view head);

// Why an SWF file cannot be played, or "" when it can: its stated length is
// sane and, for plain and zlib-compressed movies, its body has that length
// and its tags lie within it up to the End tag. LZMA bodies are left to the
// player.
std::string SwfProblem(std::string_view file);

// Files longer than this are no movie of ours.
inline constexpr size_t kMaxMovieBytes = 64u << 20;

}  // namespace velora::platform
