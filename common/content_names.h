#pragma once
// The one rule for paths made from course content (link names, card values,
// lesson-list lines, language folders, picture names, content names): such a
// path names something inside its folder, or nothing. Every caller that
// forms a path from content goes through these.
#include <optional>
#include <string>
#include <string_view>

namespace velora {

// One file or folder name: not empty, not ".", no ".." anywhere in it, and
// without "/", "\", ":" (a drive letter) or control characters.
bool IsPlainName(std::string_view name);

// A path below its folder: every component split at "/" and "\" is a plain
// name (empty components, from leading or doubled separators, are allowed).
bool StaysInside(std::string_view relative);

// folder and relative joined by exactly one separator (the folder's closing
// separators and relative's leading ones dropped); nullopt when relative does
// not stay inside. An empty relative names the folder itself.
std::optional<std::string> JoinInside(std::string_view folder, std::string_view relative,
                                      char separator);

// folder + relative as a plain string join, with the separator between them
// only when neither side has one there; nullopt when relative does not stay
// inside.
std::optional<std::string> ConcatInside(std::string_view folder, std::string_view relative,
                                        char separator);

// folder + separator + name when name is a plain name, else nullopt.
std::optional<std::string> ChildPath(std::string_view folder, std::string_view name,
                                     char separator = '\\');

}  // namespace velora
