/*
 * Chooses between two programs by one existence check and starts exactly one of them, building the
 * installer's path from the launcher's folder.
 */
#include "launcher/autorun.h"

#include "platform/host/file_system.h"
#include "platform/services.h"

namespace velora::launcher {

std::string InstallerPathIn(const std::string& ownFolder) {
  // "E:\" gives "E:\Setup.exe" and "D:\cd" gives "D:\cd\Setup.exe".
  bool endsInBackslash = !ownFolder.empty() && ownFolder.back() == '\\';
  return ownFolder + (endsInBackslash ? "" : "\\") + "Setup.exe";
}

void RunAutorun(const platform::FileSystem& files, platform::ProgramRunner& programs,
                const std::string& ownFolder) {
  if (files.exists(kInstalledCourseware)) {
    programs.start(kInstalledCourseware, platform::ShowStyle::Normal);
    return;
  }
  programs.start(InstallerPathIn(ownFolder), platform::ShowStyle::Normal);
}

}  // namespace velora::launcher
