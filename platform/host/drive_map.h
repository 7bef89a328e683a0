#pragma once
// Which host folder each drive letter stands for, the way Wine's dosdevices
// do it: C: is a per-user folder, Z: is the host's root, further letters (a CD
// at D:) come from the drive-map file.
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>

namespace velora::platform {

class DriveMap {
 public:
  // No drives at all; tests add their own with set().
  DriveMap() = default;

  // The user's map: C: = UserDataFolder()/drive_c (created when missing),
  // Z: = /, then every line of the drive-map file (DriveMapFile()), which may
  // also replace C: or Z:.
  static DriveMap ForUser();

  // UserConfigFolder()/drives: one "LETTER=HOST FOLDER" a line, for example
  // "D=/media/cdrom"; blank lines and lines starting with '#' or ';' are
  // skipped, and so are lines that name no single letter.
  static std::filesystem::path DriveMapFile();

  // Letters are taken without regard to case.
  void set(char letter, std::filesystem::path hostFolder);
  void addFromText(std::string_view driveMapText);
  std::optional<std::filesystem::path> folderOf(char letter) const;
  // Upper-case letter -> host folder, for fromHost.
  const std::map<char, std::filesystem::path>& letters() const { return letters_; }

 private:
  std::map<char, std::filesystem::path> letters_;
};

}  // namespace velora::platform
