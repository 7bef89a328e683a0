/*
 * Pure string work for the installer's paths: nothing here looks at a disk, so a path need not
 * exist.
 */
#include "installer/install_paths.h"

#include "common/path_helpers.h"

namespace velora::installer {

std::string MediumRootOf(std::string_view ownFolder) {
  if (!ownFolder.empty() && ownFolder.back() == '\\') ownFolder.remove_suffix(1);
  return std::string(ownFolder);
}

std::string SourceFolderOf(std::string_view mediumRoot, std::string_view sourceSub) {
  // Slashes go first so that mixed pairs collapse too: "D:/cd/" and "\Exc" give "D:\cd\\Exc", then
  // "D:\cd\Exc".
  std::string folder = ReplaceAll(std::string(mediumRoot) + std::string(sourceSub), "/", "\\");
  return ReplaceAll(folder, "\\\\", "\\");
}

std::string UrlPathOf(std::string_view mediumRoot) { return std::string(mediumRoot) + "\\"; }

std::string SpecialFolderPath(std::string_view answer) {
  // Without a NUL, find gives npos and substr keeps the whole answer.
  answer = answer.substr(0, answer.find('\0'));
  size_t first = answer.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  size_t last = answer.find_last_not_of(' ');
  return std::string(answer.substr(first, last - first + 1));
}

std::string WithTrailingBackslash(std::string_view folder) {
  std::string text(folder);
  if (text.empty() || text.back() != '\\') text += '\\';
  return text;
}

}  // namespace velora::installer
