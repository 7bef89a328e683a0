// Setup: the installer, started from the installation medium's root folder.
// With a command line it runs one of the package's modes instead, without a
// window (installer/package_modes.h).
#include <QApplication>
#include <iostream>
#include <string_view>
#include <vector>

#include "installer/package_modes.h"
#include "installer/setup_window.h"
#include "platform/headless/headless_toolkit.h"
#include "platform/host/file_system.h"
#include "platform/host/host_install_services.h"
#include "platform/host/host_program_runner.h"
#include "platform/host/program_folder.h"
#include "platform/qt/qt_toolkit.h"
#include "platform/qt/web_engine_setup.h"
#include "platform/qt/window_system.h"

int main(int argc, char** argv) {
  using namespace velora::platform;
  if (argc > 1) {
    headless::HeadlessToolkit toolkit;
    return velora::installer::RunPackageMode({argv + 1, argv + argc}, toolkit,
                                             [&](int ms) { toolkit.advance(ms); });
  }
  // The toolkit brings the web engine up, which needs this before the application.
  qt::ChooseWindowSystem();
  qt::PrepareWebEngine();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Setup");

  FileSystem files(DriveMap::ForUser());
  const std::optional<std::string> folder = ProgramFolder(files);
  if (!folder) {
    std::cerr << "Setup: the installer's folder lies on no drive of the drive map ("
              << DriveMap::DriveMapFile().string() << ")\n";
    return 1;
  }
  {
    qt::QtToolkit toolkit(files, qt::TimerPace::Classic, qt::Stage::Kind::Unscaled);
    HostProgramRunner programs(files);
    HostInstallServices services(files);
    velora::installer::SetupWindow window(toolkit, files, programs, services, *folder);
    window.Load();
    window.show();
    if (!toolkit.quitting()) QApplication::exec();
  }
  // Widgets handed to deleteLater go before the web engine shuts down.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
