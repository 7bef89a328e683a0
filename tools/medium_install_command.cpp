// velora-tool medium-install FOLDER
// Runs Setup's installation from the medium in FOLDER (a folder of the drive
// map) without a window: "Install", then its two timer phases at once, over
// the user's real drives, fonts folder and desktop. Prints the last status
// and progress lines; 0 when it ends "... is now installed".
#include <iostream>

#include "installer/setup_window.h"
#include "installer/user_install.h"
#include "platform/headless/headless_toolkit.h"
#include "platform/host/file_system.h"
#include "platform/host/host_install_services.h"
#include "platform/host/host_program_runner.h"
#include "tools/tool_command.h"

namespace velora::tools {
namespace {

int MediumInstallCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) return UsageError("medium-install");
  platform::FileSystem files(platform::DriveMap::ForUser());
  const std::optional<std::string> medium = files.fromHost(args[0]);
  if (!medium || !files.folderExists(*medium)) {
    std::cerr << "velora-tool medium-install: " << args[0] << " is no folder of the drive map\n";
    return 2;
  }
  platform::headless::HeadlessToolkit toolkit;
  platform::HostProgramRunner programs(files);
  platform::HostInstallServices services(files);
  installer::SetupWindow window(toolkit, files, programs, services, *medium);
  const bool installed = installer::InstallSilently(window, [&](int ms) { toolkit.advance(ms); });
  std::cout << window.Label2.caption() << "\n" << window.Label4.caption() << "\n";
  return installed ? 0 : 1;
}

ToolCommandRegistration reg("medium-install", "FOLDER  runs Setup's installation from a medium",
                            MediumInstallCommand);

}  // namespace
}  // namespace velora::tools
