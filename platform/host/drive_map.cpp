/*
 * Keeps a table from drive letter to host folder. ForUser sets the built-in drives first and then
 * applies the user's file over them, so a later line for the same letter wins. Storing and looking
 * up both turn the letter to upper case, which keeps the keys uniform.
 */
#include "platform/host/drive_map.h"

#include <string>
#include <system_error>

#include "common/path_helpers.h"
#include "platform/host/host_files.h"

namespace velora::platform {

DriveMap DriveMap::ForUser() {
  DriveMap map;
  std::filesystem::path driveC = UserDataFolder() / "drive_c";
  std::error_code error;
  // A failure here is not reported; C: is mapped to the folder all the same.
  std::filesystem::create_directories(driveC, error);
  map.set('C', driveC);
  map.set('Z', "/");
  if (auto text = ReadHostFile(DriveMapFile())) map.addFromText(*text);
  return map;
}

std::filesystem::path DriveMap::DriveMapFile() { return UserConfigFolder() / "drives"; }

void DriveMap::set(char letter, std::filesystem::path hostFolder) {
  // Characters other than letters are ignored, so the line "1=/x" adds nothing.
  if (!std::isalpha(static_cast<unsigned char>(letter))) return;
  letters_[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] =
      std::move(hostFolder);
}

void DriveMap::addFromText(std::string_view driveMapText) {
  while (!driveMapText.empty()) {
    size_t end = driveMapText.find('\n');
    std::string_view line = TrimWhitespace(driveMapText.substr(0, end));
    driveMapText.remove_prefix(end == std::string_view::npos ? driveMapText.size() : end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    // Split at the first sign, so the folder's own name may contain '='.
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view letter = TrimWhitespace(line.substr(0, equals));
    // "D:=/media/cdrom" means the same as "D=/media/cdrom".
    if (letter.size() == 2 && letter[1] == ':') letter.remove_suffix(1);
    std::string_view folder = TrimWhitespace(line.substr(equals + 1));
    if (letter.size() != 1 || folder.empty()) continue;
    set(letter[0], std::filesystem::path(folder));
  }
}

std::optional<std::filesystem::path> DriveMap::folderOf(char letter) const {
  auto found = letters_.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  if (found == letters_.end()) return std::nullopt;
  return found->second;
}

}  // namespace velora::platform
