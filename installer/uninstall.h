#pragma once
// Removing what the installer made for the user: the files of the install
// folders, the display fonts it copied (a font file that differs from the
// install tree's copy is not its own) and the shortcuts on the desktop and in
// the Programs folder. Folders of other names in the install tree, with what
// they hold, stay, and so do the folders that hold them.
#include <string>
#include <vector>

namespace velora::platform {
class FileSystem;
class InstallServices;
}  // namespace velora::platform

namespace velora::installer {

struct Removal {
  std::vector<std::string> removed;  // Windows paths, files and folders
  std::vector<std::string> kept;     // what could not be removed, or was not the installer's
};

Removal RemoveInstallation(platform::FileSystem& files, platform::InstallServices& services);

}  // namespace velora::installer
