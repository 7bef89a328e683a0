/*
 * Builds a path string from a folder and a name or path out of content, or gives nullopt when the
 * content side fails the check. IsPlainName judges one component, StaysInside applies it between
 * separators, and each join asks one of them before building. The folder is taken as given, and
 * only text is examined, never the disk.
 */
#include "common/content_names.h"

namespace velora {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    // Where char is signed, bytes from 0x80 up would compare below 0x20 without this cast,
    // refusing UTF-8 names.
    const auto byte = static_cast<unsigned char>(c);
    if (IsSeparator(c) || c == ':' || byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

bool StaysInside(std::string_view relative) {
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = start;
    while (end < relative.size() && !IsSeparator(relative[end])) ++end;
    // start may equal size(), as after "Images/" (7), where substr still gives an empty component.
    const std::string_view component = relative.substr(start, end - start);
    if (!component.empty() && !IsPlainName(component)) return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> JoinInside(std::string_view folder, std::string_view relative,
                                      char separator) {
  if (!StaysInside(relative)) return std::nullopt;
  while (!relative.empty() && IsSeparator(relative.front())) relative.remove_prefix(1);
  // Returns before the folder is trimmed, so "C:\app\" with "\" keeps its closing separator.
  if (relative.empty()) return std::string(folder);
  while (!folder.empty() && IsSeparator(folder.back())) folder.remove_suffix(1);
  std::string joined(folder);
  joined += separator;
  joined += relative;
  return joined;
}

std::optional<std::string> ConcatInside(std::string_view folder, std::string_view relative,
                                        char separator) {
  if (!StaysInside(relative)) return std::nullopt;
  std::string joined(folder);
  // Separators on both sides are both kept: "c/" with "/m1" gives "c//m1".
  const bool between = (!folder.empty() && IsSeparator(folder.back())) ||
                       (!relative.empty() && IsSeparator(relative.front()));
  if (!between && !relative.empty()) joined += separator;
  joined += relative;
  return joined;
}

std::optional<std::string> ChildPath(std::string_view folder, std::string_view name,
                                     char separator) {
  if (!IsPlainName(name)) return std::nullopt;
  return std::string(folder) + separator + std::string(name);
}

}  // namespace velora
