#pragma once
// The end-to-end tests' fixture: the courseware on the desktop platform
// (offscreen, the real WebEngine) on a fresh copy of the demo course, driven
// as a learner drives it: clicks in the movies and pages by script, buttons
// by their widgets.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "driver/course_walk.h"
#include "driver/desktop_run.h"
#include "navigation/main_window.h"
#include "testing/temp_folder.h"

namespace velora::platform::qt {

namespace fs = std::filesystem;
using driver::Walk;

constexpr Colour kBoardColour = 0x404000;

// A fresh copy of the demo course's program folder for each test: the
// program writes its working page and settings there.
inline fs::path CopyProgramFolder(const fs::path& into) {
  const fs::path source = fs::path(VELORA_E2E_COURSE) / "local";
  const fs::path target = into / "program";
  fs::copy(source, target, fs::copy_options::recursive);
  return target;
}

class CourseRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(VELORA_E2E_COURSE) / "local" / "Data"))
      GTEST_SKIP() << "no demo course in " << VELORA_E2E_COURSE;
    program = CopyProgramFolder(temp.path());
    run = std::make_unique<driver::DesktopRun>(program, temp.path() / "user");
  }

  Walk::Gesture toolbar(const std::string& command) {
    return run->click("Form1", "F1",
                      QString("[data-command=\"%1\"]").arg(QString::fromStdString(command)));
  }
  Walk::Gesture panel(const std::string& command) {
    return run->click("Form1", "Flash1",
                      QString("[data-command=\"%1\"]").arg(QString::fromStdString(command)));
  }
  Walk::Check pageHas(const std::string& window, const QString& selector) {
    return run->pageHolds(window, "WB1", "document.querySelector('" + selector + "')");
  }
  Walk::Check inked(const std::string& window, int atLeast) {
    return [this, window, atLeast] {
      Control* board = run->control(window, "P2");
      return board && driver::PixelsNotOf(*board, kBoardColour) >= atLeast;
    };
  }
  int ink(const std::string& window) {
    Control* board = run->control(window, "P2");
    return board ? driver::PixelsNotOf(*board, kBoardColour) : 0;
  }
  Form1& form1() { return run->app().window<Form1>(); }

  // Title screen, then the index.
  Walk& toIndex(Walk& walk) {
    return driver::ToLessonIndex(*run, driver::ToTitleScreen(*run, walk));
  }
  // ... then lesson 1's first page.
  Walk& toLesson(Walk& walk) { return driver::ToFirstLesson(*run, toIndex(walk)); }
  // ... then its words page (unmarked).
  Walk& toWords(Walk& walk) { return driver::ToWordsPage(*run, toLesson(walk)); }
  // Lesson 1's first page, then the letter pop-up, and letter 2 clicked.
  Walk& toLetterClicked(Walk& walk) {
    return toLesson(walk)
        .then("letters", toolbar("menu"))
        .waitFor("pop-up", run->isShown("Form2"))
        .waitFor("alphabet", pageHas("Form2", "a[href=\"2\"]"))
        .then("ba", run->click("Form2", "WB1", "a[href=\"2\"]"));
  }
  // The words page, a word clicked, then the speaking window opened.
  Walk& toSpeakingWindow(Walk& walk) {
    return driver::WriteWord(*run, toWords(walk), "a[href=\"bab\"]")
        .then("open", panel("new"))
        .waitFor("speaking window", run->isShown("frmNew"));
  }

  velora::testing::TempFolder temp;
  fs::path program;
  std::unique_ptr<driver::DesktopRun> run;
};

}  // namespace velora::platform::qt
