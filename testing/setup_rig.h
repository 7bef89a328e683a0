#pragma once
// For the installer's tests: the Setup window on the headless toolkit, over a
// real file layer whose C: and D: drives are temp folders, with system
// services that answer from those folders and record what they are asked.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "installer/setup_window.h"
#include "platform/control.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/headless_toolkit.h"
#include "platform/install_services.h"
#include "testing/temp_folder.h"

namespace velora::installer::testing {

class FakeInstallServices : public InstallServices {
 public:
  std::string windowsFolder() override { return "C:\\WINDOWS"; }
  std::optional<std::string> specialFolder(SpecialFolder which) override {
    return which == SpecialFolder::Desktop ? desktop : programs;
  }
  std::vector<std::string> installedFontNames() override { return fontNames; }
  void takeInFonts(const std::string& fontsFolder) override { fontsTakenIn.push_back(fontsFolder); }
  std::string shortcutFileName(const std::string& name) override { return name; }
  void adoptShortcut(const std::string& shortcutFile, const std::string& program,
                     const std::string& icon) override {
    adopted.push_back(shortcutFile + " -> " + program + ", " + icon);
  }

  // As the system answers: NUL-padded, with spaces.
  std::optional<std::string> desktop = std::string("C:\\Users\\u\\Desktop\0\0  ", 22);
  std::optional<std::string> programs = std::string(" C:\\Users\\u\\Programs ");
  std::vector<std::string> fontNames{"Arial", "Times New Roman"};
  std::vector<std::string> fontsTakenIn;
  std::vector<std::string> adopted;  // "SHORTCUT -> PROGRAM, ICON"
};

// Keeps every caption a label was given, in order.
class CaptionRecorder : public platform::ControlPeer {
 public:
  explicit CaptionRecorder(std::vector<std::string>& captions) : captions_(captions) {}
  void propertyChanged(platform::Control& control, platform::Property property) override {
    if (property == platform::Property::Caption) captions_.push_back(control.caption());
  }

 private:
  std::vector<std::string>& captions_;
};

class SetupRig {
 public:
  SetupRig() : files(velora::testing::TestFileSystem(temp)) {
    temp.folder("c/WINDOWS/fonts");
    temp.folder("c/Users/u/Desktop");
    temp.folder("c/Users/u/Programs");
  }

  // Writes a file of the medium; mediumSub is the medium's folder under D:.
  void onMedium(const std::string& relative, const std::string& bytes) {
    temp.write("d/" + mediumSub + relative, bytes);
  }
  std::filesystem::path host(const std::string& relativeToTemp) const {
    return temp.path() / relativeToTemp;
  }
  std::string installed(const std::string& relative) const {
    return velora::testing::HostText(host("c/Pelmaro/" + relative));
  }
  bool isInstalled(const std::string& relative) const {
    return std::filesystem::exists(host("c/Pelmaro/" + relative));
  }

  // Loads and shows the window, as the program does at start.
  SetupWindow& open(const std::string& ownFolder = "D:\\") {
    window = std::make_unique<SetupWindow>(toolkit, files, programs, services, ownFolder);
    window->Label2.setPeer(std::make_unique<CaptionRecorder>(statusTexts));
    window->Load();
    window->show();
    return *window;
  }
  // "Install", then both timer phases.
  void installAndWait() {
    window->Command1.Click();
    toolkit.advance(9000);
    toolkit.advance(2000);
  }
  std::vector<std::string> started() const {
    std::vector<std::string> lines;
    for (const auto& run : programs.runs()) lines.push_back(run.path);
    return lines;
  }

  std::string mediumSub;  // "" for a medium at the drive root, "cd/" for D:\cd
  velora::testing::TempFolder temp;
  platform::FileSystem files;
  platform::headless::HeadlessToolkit toolkit;
  platform::headless::RecordingProgramRunner programs;
  FakeInstallServices services;
  std::vector<std::string> statusTexts;
  std::unique_ptr<SetupWindow> window;
};

}  // namespace velora::installer::testing
