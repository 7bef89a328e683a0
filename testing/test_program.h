#pragma once
// For tests: a program folder in a fresh temporary folder, seen by the
// program as a Windows path on Z: (the host's /), with C: another temporary
// folder, on the headless platform.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "shell/velora_app.h"
#include "programs/windows/window_factories.h"

namespace velora::testing {

class TestProgram {
  std::filesystem::path root_;

 public:
  explicit TestProgram(int widthPx = 800, int heightPx = 600)
      : root_(MakeRoot()),
        headless(Drives(root_), widthPx, heightPx),
        folder(*headless.files.fromHost(root_ / "program")) {
    std::filesystem::create_directories(root_ / "program" / "Data");
    std::filesystem::create_directories(root_ / "c");
  }
  ~TestProgram() {
    app.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // A file under the program folder (host separators).
  void write(const std::string& relative, const std::string& text) {
    const auto path = root_ / "program" / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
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
  static std::filesystem::path MakeRoot() {
    static int counter = 0;
    auto root = std::filesystem::temp_directory_path() /
                ("velora-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    return root;
  }
  static platform::DriveMap Drives(const std::filesystem::path& root) {
    platform::DriveMap drives;
    drives.set('C', root / "c");
    drives.set('Z', "/");
    return drives;
  }
};

}  // namespace velora::testing
