// velora-tool medium-install FOLDER
// Runs Setup's installation from the medium in FOLDER (a folder of the drive
// map) without a window: "Install", then its two timer phases at once, over
// the user's real drives, fonts folder and desktop. Prints the last status
// and progress lines; 0 when it ends "... is now installed".
#include <iostream>

#include "installer/setup_window.h"
#include "platform/headless/headless_toolkit.h"
#include "platform/host/file_system.h"
#include "platform/host/host_install_services.h"
#include "platform/host/host_program_runner.h"
#include "tools/tool_command.h"

namespace velora::tools {
namespace {

constexpr char kInstalled[] = "Vantorel 2 [ Quillon ] is now installed";
constexpr int64_t kBothPhasesMs = 9000 + 2000;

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
  window.Load();
  window.show();
  window.Command1.Click();
  toolkit.advance(kBothPhasesMs);
  std::cout << window.Label2.caption() << "\n" << window.Label4.caption() << "\n";
  return window.Label2.caption() == kInstalled ? 0 : 1;
}

ToolCommandRegistration reg("medium-install", "FOLDER  runs Setup's installation from a medium",
                            MediumInstallCommand);

}  // namespace
}  // namespace velora::tools
