#pragma once
// Everything a program gets from its platform, headless: the toolkit, the
// Windows-path file layer over a drive map the caller gives, the real HTTP
// client (tests serve on the loopback), recording services, the virtual
// recorder on the toolkit's clock, and in-memory canvases for picture boxes.
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/headless_toolkit.h"
#include "platform/host/drive_map.h"
#include "platform/host/file_system.h"
#include "platform/host/http_client.h"
#include "platform/platform.h"

namespace velora::platform::headless {

class HeadlessPlatform {
 public:
  // The screen starts at widthPx by heightPx; movies load when their file
  // exists in the file layer.
  explicit HeadlessPlatform(DriveMap drives, int widthPx = 800, int heightPx = 600);
  ~HeadlessPlatform();

  HeadlessToolkit toolkit;
  FileSystem files;
  HttpClient http;
  MemorySettingsStore settings;
  HeadlessDisplayMode display;
  RecordingProgramRunner programs;
  HeadlessAudioDevice audio;

  Platform& platform() { return platform_; }

 private:
  Platform platform_;
};

}  // namespace velora::platform::headless
