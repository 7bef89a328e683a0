#pragma once
// Everything the courseware gets from the desktop, made in one place: the
// program's main() and the in-process runs of tests, screenshots and
// benchmarks build it the same way and differ only in the options.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/formats/audio_command_interpreter.h"
#include "platform/host/file_system.h"
#include "platform/host/host_program_runner.h"
#include "platform/host/http_client.h"
#include "platform/host/ini_settings_store.h"
#include "platform/platform.h"
#include "platform/qt/qt_audio_recorder.h"
#include "platform/qt/qt_toolkit.h"
#include "platform/qt/xrandr_display_mode.h"

namespace velora::platform::qt {

struct DesktopOptions {
  DriveMap drives = DriveMap::ForUser();
  std::filesystem::path settingsFile = IniSettingsStore::DefaultFile();
  // Host path of velora-display-guard.
  std::string displayGuard;
  TimerPace timerPace = TimerPace::Classic;
};

class DesktopPlatform {
 public:
  // Needs the QApplication.
  explicit DesktopPlatform(DesktopOptions options);

  Platform& platform() { return platform_; }
  QtToolkit& toolkit() { return toolkit_; }
  const QtToolkit& toolkit() const { return toolkit_; }
  FileSystem& files() { return files_; }
  IniSettingsStore& settings() { return settings_; }
  QtAudioRecorder& recorder() { return recorder_; }

  // The program folder (a Windows path): loads the display fonts of its
  // Data\Fonts (the number loaded) and serves movies from its Data only.
  int useProgramFolder(const std::string& programFolder);

 private:
  FileSystem files_;
  QtToolkit toolkit_;
  HttpClient http_;
  IniSettingsStore settings_;
  XRandrDisplayMode display_;
  HostProgramRunner programs_;
  QtAudioRecorder recorder_;
  AudioCommandInterpreter audio_;
  Platform platform_;
};

}  // namespace velora::platform::qt
