#pragma once
// The installer's system services on a Linux desktop:
// - the Windows folder is "C:\windows" on the drive map's C: drive; its
//   "fonts" folder is a link to the user's font folder ($XDG_DATA_HOME/fonts,
//   ~/.local/share/fonts), made when missing;
// - Desktop is the XDG desktop folder (XDG_DESKTOP_DIR of user-dirs.dirs,
//   else ~/Desktop; unavailable when it does not exist), Programs the user's
//   applications folder ($XDG_DATA_HOME/applications, made when missing);
// - installed font names are the family names fontconfig lists, and taking
//   in new fonts refreshes fontconfig's cache of the fonts folder (fc-cache);
// - a shortcut is a freedesktop desktop entry: "Velora.lnk" is stored as
//   "Velora.desktop", and once stored its Exec and Icon name the installed
//   program and picture by their host paths and the file is executable (the
//   mark of a launcher the desktop may trust).
#include "platform/install_services.h"

namespace velora::platform {

class FileSystem;

class HostInstallServices : public InstallServices {
 public:
  explicit HostInstallServices(FileSystem& files) : files_(files) {}

  std::string windowsFolder() override;
  std::optional<std::string> specialFolder(SpecialFolder which) override;
  std::vector<std::string> installedFontNames() override;
  void takeInFonts(const std::string& fontsFolder) override;
  std::string shortcutFileName(const std::string& shortcutName) override;
  void adoptShortcut(const std::string& shortcutFile, const std::string& program,
                     const std::string& icon) override;

 private:
  FileSystem& files_;
};

}  // namespace velora::platform
