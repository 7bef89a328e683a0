#pragma once
// For tests: the courseware on the headless platform with a local course
// (the copy route): program folder C:\Velora, content root D:\Course, the
// cache inside the program folder. Pages are given as HTML text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/main_window_activities.h"
#include "content/content_store.h"
#include "navigation/link_list.h"
#include "navigation/main_window.h"
#include "platform/headless/headless_browser.h"
#include "platform/headless/headless_canvas.h"
#include "platform/headless/headless_media.h"
#include "platform/headless/headless_platform.h"
#include "registration/window_factories.h"
#include "shell/velora_app.h"
#include "testing/temp_folder.h"

namespace velora::testing {

inline platform::DriveMap RigDrives(const TempFolder& temp) {
  platform::DriveMap drives;
  drives.set('C', temp.folder("c"));
  drives.set('D', temp.folder("d"));
  return drives;
}

class ActivitiesRig : public ::testing::Test {
 protected:
  ActivitiesRig() : headless(RigDrives(temp)), app(headless.platform(), "C:\\Velora") {
    RegisterWindows(app);
    temp.folder("c/Velora");
    temp.folder("d/Course");
    SessionState& s = app.state;
    s.AppFolder = "C:\\Velora\\";
    s.RealModeFlag = true;
    s.ContentRoot = "D:\\Course";
    s.ContentSeparator = "\\";
    s.RemoteContent = false;
    s.LanguageFolder = "Eng";
    content::PrepareContentPaths(s, headless.files);
    form1 = &app.window<Form1>();
  }

  SessionState& state() { return app.state; }
  activities::MainWindowActivities& activities() { return activities::ActivitiesOf(*form1); }

  // Files of the course (below D:\Course) and of the program (below C:\Velora).
  void writeContent(const std::string& relative, const std::string& bytes) {
    temp.write("d/Course/" + relative, bytes);
  }
  void writeProgramFile(const std::string& relative, const std::string& bytes) {
    temp.write("c/Velora/" + relative, bytes);
  }
  // The explanation, picture and sound of a media base name.
  void writeMedia(const std::string& base, bool explanation, bool picture, bool sound) {
    if (explanation) writeContent("Exp/" + base, "Meaning of " + base);
    if (picture) writeContent("Images/" + base + ".jpg", "JPEG");
    if (sound) writeContent("Sounds/" + base + ".wav", "RIFF");
  }

  // The page shown: its links and whether it is unmarked.
  void showPage(const std::string& html, bool unmarked) {
    navigation::ScanLinks(form1->LinkList, html);
    state().UnmarkedPage = unmarked;
  }
  // A link of the page clicked: true when the navigation was cancelled.
  bool click(const std::string& href) {
    return platform::headless::EngineOf(form1->WB1)->follow("C:\\Velora\\m1\\" + href);
  }

  std::vector<std::string> mediaCalls() {
    return platform::headless::EngineOf(form1->mp1)->calls();
  }
  // The sound path a lookup of base plays.
  static std::string SoundPath(const std::string& base) {
    return "D:\\Course\\Sounds\\" + base + ".wav";
  }

  static platform::headless::HeadlessCanvas& Canvas(platform::PictureBox& box) {
    return static_cast<platform::headless::HeadlessCanvas&>(*box.surface());
  }

  TempFolder temp;
  platform::headless::HeadlessPlatform headless;
  VeloraApp app;
  Form1* form1 = nullptr;
};

}  // namespace velora::testing
