#pragma once
// What the installer asks of the system besides files and programs: the
// Windows folder, the user's special folders, the installed fonts, and how a
// shortcut is named where the desktop finds it. Paths are Windows paths.
#include <optional>
#include <string>
#include <vector>

namespace velora::platform {

enum class SpecialFolder { Desktop, Programs };

class InstallServices {
 public:
  virtual ~InstallServices() = default;

  // The Windows folder (GetWindowsDirectory), with or without a trailing
  // backslash; its "fonts" folder is where fonts are installed.
  virtual std::string windowsFolder() = 0;
  // The folder as the system answers it (it may carry NUL padding and spaces);
  // nullopt when its location cannot be obtained.
  virtual std::optional<std::string> specialFolder(SpecialFolder which) = 0;
  // Names of the installed fonts.
  virtual std::vector<std::string> installedFontNames() = 0;
  // Makes the system take in fonts just copied into the fonts folder
  // (the original opened the folder with the file explorer).
  virtual void takeInFonts(const std::string& fontsFolder) = 0;
  // The file name under which a prepared shortcut is stored in a special
  // folder ("Velora.lnk" as it stands on Windows).
  virtual std::string shortcutFileName(const std::string& shortcutName) = 0;
  // Makes a shortcut just stored in a special folder start the installed
  // program (on Windows the prepared shortcut already does).
  virtual void adoptShortcut(const std::string& shortcutFile, const std::string& program,
                             const std::string& icon) = 0;
};

}  // namespace velora::platform
