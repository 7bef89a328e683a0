#pragma once
// For tests: a program folder in a fresh temporary folder, seen by the
// program as a Windows path on Z: (the host's /), with C: another temporary
// folder, on the headless platform.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "registration/window_factories.h"
#include "shell/velora_app.h"
#include "testing/temp_folder.h"

namespace velora::testing {

class TestProgram {
  TempFolder root_;

 public:
  explicit TestProgram(int widthPx = 800, int heightPx = 600)
      : headless(Drives(root_), widthPx, heightPx),
        folder(*headless.files.fromHost(root_.folder("program/Data").parent_path())) {}
  ~TestProgram() { app.reset(); }

  // A file under the program folder (host separators).
  void write(const std::string& relative, const std::string& text) {
    root_.write("program/" + relative, text);
  }

  VeloraApp& makeApp() {
    app = std::make_unique<VeloraApp>(headless.platform(), folder);
    RegisterWindows(*app);
    return *app;
  }

  platform::headless::HeadlessPlatform headless;
  const std::string folder;  // the program folder's Windows path
  std::unique_ptr<VeloraApp> app;

 private:
  static platform::DriveMap Drives(const TempFolder& root) {
    platform::DriveMap drives;
    drives.set('C', root.folder("c"));
    drives.set('Z', "/");
    return drives;
  }
};

}  // namespace velora::testing
