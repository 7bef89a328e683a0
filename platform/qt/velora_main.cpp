// Velora: the courseware on the desktop. The program starts by loading its
// title screen and then runs until the program ends itself.
#include <QApplication>
#include <QDir>
#include <iostream>

#include "platform/audio_command_interpreter.h"
#include "platform/file_system.h"
#include "platform/host_program_runner.h"
#include "platform/http_client.h"
#include "platform/ini_settings_store.h"
#include "platform/platform.h"
#include "platform/program_folder.h"
#include "platform/qt/canvas/display_fonts.h"
#include "platform/qt/qt_audio_recorder.h"
#include "platform/qt/qt_toolkit.h"
#include "platform/qt/web_engine_setup.h"
#include "platform/qt/xrandr_display_mode.h"
#include "shell/velora_app.h"

int main(int argc, char** argv) {
  using namespace velora::platform;
  // Qt takes custom URL schemes and the shared OpenGL attribute only before the application object
  // exists, so this comes first.
  qt::PrepareWebEngine();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Velora");

  FileSystem files(DriveMap::ForUser());
  const std::optional<std::string> folder = ProgramFolder(files);
  if (!folder) {
    std::cerr << "Velora: the program's folder lies on no drive of the drive map ("
              << DriveMap::DriveMapFile().string() << ")\n";
    return 1;
  }
  {
    // These objects live in an inner block so that they are destroyed while the application still
    // exists. They go in reverse order: velora first, then the services its platform refers to,
    // and the toolkit last.
    qt::QtToolkit toolkit(files);
    qt::LoadDisplayFonts(toolkit.hostPath(*folder + "\\Data\\Fonts"));
    HttpClient http;
    IniSettingsStore settings;
    qt::XRandrDisplayMode display(
        QDir(QCoreApplication::applicationDirPath()).filePath("velora-display-guard").toStdString());
    HostProgramRunner programs(files);
    qt::QtAudioRecorder recorder;
    AudioCommandInterpreter audio(recorder);
    Platform platform{toolkit, files, http, settings, display, programs, audio};

    velora::VeloraApp velora(platform, *folder);
    velora.Start();
    // Start may already have ended the program. Qt ignores an exit asked for before the event loop
    // runs, so entering the loop then would leave the process waiting.
    if (!toolkit.quitting()) QApplication::exec();
  }
  // Widgets handed to deleteLater go before the web engine shuts down.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The event loop's own exit code is dropped.
  return 0;
}
