// Velora: the courseware on the desktop. The program starts by loading its
// title screen and then runs until the program ends itself (SIGTERM and
// SIGINT ask it to, as its close button does).
#include <QApplication>
#include <QDir>
#include <iostream>

#include "navigation/shutdown.h"
#include "platform/host/program_folder.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/desktop_platform.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/web_engine_setup.h"
#include "platform/qt/window_system.h"
#include "registration/window_factories.h"
#include "shaping/readable_text.h"
#include "shell/velora_app.h"

int main(int argc, char** argv) {
  using namespace velora::platform;
  qt::ChooseWindowSystem();
  qt::PrepareWebEngine();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Velora");
  qt::SetGlyphTextReader(&velora::shaping::ReadableText);
  {
    qt::DesktopOptions options;
    options.displayGuard =
        QDir(QCoreApplication::applicationDirPath()).filePath("velora-display-guard").toStdString();
    qt::DesktopPlatform desktop(std::move(options));
    const std::optional<std::string> folder = ProgramFolder(desktop.files());
    if (!folder) {
      std::cerr << "Velora: the program's folder lies on no drive of the drive map ("
                << DriveMap::DriveMapFile().string() << ")\n";
      return 1;
    }
    desktop.useProgramFolder(*folder);
    velora::VeloraApp velora(desktop.platform(), *folder);
    velora::RegisterWindows(velora);
    // kill and Ctrl+C close the program as its own close does.
    qt::QuitSignals quitSignals([&velora] { velora::navigation::HideAllWindows(velora); });
    velora.Start();
    if (!desktop.toolkit().quitting()) QApplication::exec();
  }
  // Widgets handed to deleteLater go before the web engine shuts down.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
