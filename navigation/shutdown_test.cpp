/*
 * Runs the whole program on the headless platform and checks how it shuts down. The fixture starts
 * it with settings that switch the display to 800 by 600, so that each exit has a mode to restore.
 * Tests then ask for the exit and advance the toolkit's clock by hand to reach the timer's ticks.
 * What happened is read from the recorded display changes, flag writes and pointer shapes.
 */
#include "navigation/shutdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/main_window.h"
#include "platform/host/file_system.h"
#include "registration/window_factories.h"
#include "shell/loading_flags.h"
#include "testing/test_program.h"
#include "title/title_screen.h"

namespace velora {
namespace {

// A display that notes, at the moment of each change, what the exit sequence
// has done so far.
class WatchingDisplay : public platform::DisplayMode {
 public:
  std::function<std::string()> observe;
  std::vector<std::string> seen;
  std::vector<std::pair<int, int>> modes() override { return {{800, 600}, {1024, 768}}; }
  std::pair<int, int> current() override { return current_; }
  bool change(int w, int h) override {
    current_ = {w, h};
    // The change at start-up comes before a test has set observe, and calling an empty
    // std::function would throw, so an empty note is recorded then.
    seen.push_back(std::to_string(w) + "x" + std::to_string(h) + ": " + (observe ? observe() : ""));
    return true;
  }

 private:
  std::pair<int, int> current_{1024, 768};
};

// The platform holds on to the program's parts and the display, and the app uses the platform, so
// the members are declared in that order and destroyed in reverse.
struct ShutdownTest : ::testing::Test {
  testing::TestProgram program{1024, 768};
  WatchingDisplay display;
  platform::Platform platform{program.headless.toolkit,
                              program.headless.files,
                              program.headless.http,
                              program.headless.settings,
                              display,
                              program.headless.programs,
                              program.headless.audio};
  std::unique_ptr<VeloraApp> app;

  void SetUp() override {
    program.write("Data/fpage.Dll", "movie");
    // SetResolution makes start-up change the display, and RealMode=False lets ExitProgram clear
    // the cache; the exit tests depend on both.
    program.write("Data/Vek.ini",
                  "[VekSetting]\r\nAlwaysUpdate=False\r\nNodownload=True\r\nSetResolution=True\r\n"
                  "Level=1\r\nShowLink=False\r\nRealMode=False\r\nLang1=Eng\r\nLang=1\r\n");
    program.write("Data/Eng.inf",
                  "[VekSettings]\r\nFont=Arial\r\nFontSize=12\r\nFontSmallSize=9\r\n");
    app = std::make_unique<VeloraApp>(platform, program.folder);
    RegisterWindows(*app);
    app->Start();
  }
  ~ShutdownTest() override { app.reset(); }

  std::vector<std::string> loadingFlagWrites() const {
    std::vector<std::string> writes;
    // Keeps the order of the writes, which the exit test compares as a whole.
    for (const auto& w : program.headless.settings.writes())
      writes.push_back(w.key + "=" + w.value);
    return writes;
  }
};

TEST_F(ShutdownTest, ExitRunsItsStepsInTheirOrderAndEndsTheProgram) {
  ASSERT_TRUE(app->state.DisplayModeChanged);
  platform::FileSystem& files = program.headless.files;
  // The working page is put in place by hand, so that its removal can be seen at the exit.
  app->state.WorkingPagePath = app->ProgramPath() + "/m1/c.htm";
  program.write("m1/c.htm", "page");
  ASSERT_TRUE(files.exists(app->state.WorkingPagePath));
  ASSERT_TRUE(files.folderExists("C:\\~temp\\t~101"));
  // Called inside the display change, it names whatever is still there at that moment; a step
  // moved behind the restore would show up as an extra word.
  display.observe = [&] {
    return std::string(app->isLoaded(WindowId::Form4) ? "title " : "") +
           (app->isLoaded(WindowId::Form1) ? "main " : "") +
           (files.exists(app->state.WorkingPagePath) ? "page " : "") +
           (files.folderExists("C:\\~temp\\t~101") ? "cache " : "") +
           std::to_string(program.headless.settings.writes().size()) + " flags";
  };

  navigation::HideAllWindows(*app);
  EXPECT_FALSE(app->window<Form4>().visible());
  EXPECT_FALSE(app->window<Form1>().visible());
  // One millisecond short of the timer's 500 nothing may have ended; the next one brings the tick.
  program.headless.toolkit.advance(499);
  EXPECT_FALSE(program.headless.toolkit.quitting());
  program.headless.toolkit.advance(1);

  // Start-up switched to 800x600; at the restore everything else is done but
  // the final flag.
  ASSERT_EQ(display.seen.size(), 2u);
  // None of the four words appears: title screen, main window, page and cache are gone. The two
  // writes are those of start-up, so "Nothing=True" had yet to come.
  EXPECT_EQ(display.seen[1], "1024x768: 2 flags");
  EXPECT_EQ(loadingFlagWrites(),
            (std::vector<std::string>{"Nothing=False", "Visible=False", "Nothing=True"}));
  EXPECT_TRUE(program.headless.toolkit.quitting());
  EXPECT_FALSE(files.folderExists("C:\\~temp"));
}

// The window manager's close request (its close box, Alt+F4) on the title
// screen, the main window or the lesson index ends the program as its own
// close does: flags, cache cleanup, display restored.
struct CloseRequestTest : ShutdownTest, ::testing::WithParamInterface<WindowId> {};

TEST_P(CloseRequestTest, RunsTheWholeExit) {
  platform::Window* window = app->load(GetParam());
  ASSERT_TRUE(window && window->CloseBox);
  window->show();
  // The close request hides the window and arms the timer but must not quit by itself; the exit
  // follows 500 ms later.
  window->CloseBox();
  EXPECT_FALSE(window->visible());
  EXPECT_FALSE(program.headless.toolkit.quitting());
  program.headless.toolkit.advance(500);
  EXPECT_TRUE(program.headless.toolkit.quitting());
  ASSERT_EQ(display.seen.size(), 2u);
  EXPECT_TRUE(display.seen[1].starts_with("1024x768"));
  EXPECT_EQ(loadingFlagWrites().back(), "Nothing=True");
  EXPECT_FALSE(program.headless.files.folderExists("C:\\~temp"));
}

INSTANTIATE_TEST_SUITE_P(TopWindows, CloseRequestTest,
                         ::testing::Values(WindowId::Form4, WindowId::Form1, WindowId::Form3),
                         [](const ::testing::TestParamInfo<WindowId>& param) {
                           // These become part of the test names, in which GoogleTest does not
                           // accept spaces or punctuation.
                           return param.param == WindowId::Form4   ? "TitleScreen"
                                  : param.param == WindowId::Form1 ? "MainWindow"
                                                                   : "LessonIndex";
                         });

TEST_F(ShutdownTest, ADownloadHoldsTheExitUntilTheTickAfterItEnds) {
  app->state.DownloadBusy = true;
  navigation::HideAllWindows(*app);
  // Three ticks pass during the download, and after each the timer has to be armed again;
  // otherwise the program would stay hidden and never end.
  program.headless.toolkit.advance(1500);
  EXPECT_FALSE(program.headless.toolkit.quitting());
  EXPECT_TRUE(app->window<Form1>().Timer1.isEnabled());
  app->state.DownloadBusy = false;
  program.headless.toolkit.advance(500);
  EXPECT_TRUE(program.headless.toolkit.quitting());
}

TEST_F(ShutdownTest, TheDisplayChangeShowsTheHourglassMeanwhile) {
  // The one pair comes from the display change at start-up, which SetUp has already run.
  EXPECT_EQ(program.headless.toolkit.pointerHistory(),
            (std::vector<int>{platform::kPointerHourglass, platform::kPointerDefault}));
}

TEST_F(ShutdownTest, MakeTopmostPutsTheWindowOnTop) {
  navigation::MakeTopmost(app->window<Form1>());
  EXPECT_TRUE(app->window<Form1>().topmost());
}

}  // namespace
}  // namespace velora
