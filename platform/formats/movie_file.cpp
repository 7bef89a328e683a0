/*
 * Tells a file's kind from its leading bytes and, for SWF data, looks for a reason it cannot be
 * played. SwfProblem checks signature and stated length first, because the later arithmetic and
 * allocation rely on both. A plain body is sliced from the file and a zlib one goes through
 * Inflate; both then reach TagProblem. The functions share no state, and an empty string means
 * that no problem was found.
 */
#include "platform/formats/movie_file.h"

#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <optional>

#include "common/path_helpers.h"

namespace velora::platform {
namespace {

constexpr size_t kSwfHeader = 8;  // signature, version, length

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && EqualsIgnoringCase(text.substr(0, start.size()), start);
}

std::string_view TrimmedStart(std::string_view text) {
  // The cast matters: isspace is undefined for negative values, which bytes such as 0xEF are where
  // char is signed.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  return text;
}

// Callers must ensure that at + 4 lies within bytes. Bytes 09 01 00 00 give 0x109, or 265.
uint32_t Le32(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The body of a zlib-compressed movie, inflated to its stated size.
std::optional<std::string> Inflate(std::string_view compressed, size_t size) {
  std::string out(size, '\0');
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  // Z_BUF_ERROR can mean full output or input that ran out, so the count of bytes written tells
  // the two apart.
  const size_t written = out.size() - stream.avail_out;
  inflateEnd(&stream);
  // A stream that goes on past the stated size is cut there, as players do.
  if ((result != Z_STREAM_END && result != Z_BUF_ERROR && result != Z_OK) || written != size)
    return std::nullopt;
  return out;
}

// The tags of a body: the stage rectangle, frame rate and count, then tags
// up to the End tag.
std::string TagProblem(std::string_view body) {
  if (body.empty()) return "it has no stage size";
  // The top five bits of the first byte give the width of the rectangle's four fields. For 0x78
  // the width is 15: 65 bits round up to 9 bytes, and 4 bytes of rate and count put the first tag
  // at 13.
  const size_t rectBits = 5 + 4 * (static_cast<unsigned char>(body[0]) >> 3);
  size_t at = (rectBits + 7) / 8 + 4;
  while (at + 2 <= body.size()) {
    const unsigned head =
        static_cast<unsigned char>(body[at]) | static_cast<unsigned char>(body[at + 1]) << 8;
    // The low six bits are the length and the rest the tag code; 0x3F means that a 32-bit length
    // follows.
    size_t length = head & 0x3F;
    at += 2;
    if (length == 0x3F) {
      if (at + 4 > body.size()) return "a tag runs past the end of the movie";
      length = Le32(body, at);
      at += 4;
    }
    if (head >> 6 == 0) return "";
    // Here at is no greater than body.size(), so the subtraction cannot wrap, whereas at + length
    // might where size_t is 32 bits.
    if (length > body.size() - at) return "a tag runs past the end of the movie";
    at += length;
  }
  return "the movie ends before its End tag";
}

}  // namespace

MovieKind MovieKindOf(std::string_view head) {
  if (head.size() >= 4 &&
      (head.substr(0, 3) == "FWS" || head.substr(0, 3) == "CWS" || head.substr(0, 3) == "ZWS"))
    return MovieKind::Swf;
  std::string_view start = TrimmedStart(head);
  if (start.substr(0, 3) == "\xEF\xBB\xBF") start = TrimmedStart(start.substr(3));
  for (std::string_view html : {"<!doctype html", "<html", "<!--", "<head", "<meta"})
    if (StartsWithNoCase(start, html)) return MovieKind::Html;
  return MovieKind::NotAMovie;
}

std::string SwfProblem(std::string_view file) {
  if (file.size() < kSwfHeader || MovieKindOf(file) != MovieKind::Swf)
    return "it is not an SWF file";
  const size_t stated = Le32(file, 4);
  // The lower bound leaves at least one body byte, and the upper one limits what Inflate
  // allocates.
  if (stated < kSwfHeader + 1 || stated > kMaxMovieBytes) return "its stated length is not sane";
  const std::string_view rest = file.substr(kSwfHeader);
  switch (file[0]) {
    case 'F':
      if (file.size() < stated) return "the file is shorter than its stated length";
      return TagProblem(rest.substr(0, stated - kSwfHeader));
    case 'C': {
      const std::optional<std::string> body = Inflate(rest, stated - kSwfHeader);
      if (!body) return "its compressed body does not inflate to its stated length";
      return TagProblem(*body);
    }
    default:
      // "ZWS": compressed length, 5 bytes of LZMA properties, the stream.
      if (rest.size() < 9 || Le32(file, 8) > rest.size() - 9) return "its LZMA body is cut short";
      return "";
  }
}

}  // namespace velora::platform
