#include "shell/velora_app.h"

#include <gtest/gtest.h>

#include "platform/window.h"
#include "testing/test_program.h"

namespace velora {
namespace {

// A window that counts its load and unload steps and its destruction.
struct Counts {
  int loads = 0;
  int unloads = 0;
  int destroyed = 0;
};

class CountingWindow : public platform::Window {
 public:
  CountingWindow(VeloraApp& app, Counts& counts)
      : Window(app.toolkit(), "Form5"),
        counts_(counts),
        button(add<platform::Control>(platform::ControlKind::Button, "Command1")) {}
  ~CountingWindow() override { ++counts_.destroyed; }
  void Load() override { ++counts_.loads; }
  void Unload() override { ++counts_.unloads; }

  Counts& counts_;
  platform::Control& button;
};

struct AppTest : ::testing::Test {
  testing::TestProgram program;
  Counts counts;
  VeloraApp& app = program.makeApp();

  void SetUp() override {
    app.registerWindow(WindowId::Form5, [this](VeloraApp& owner) {
      return std::make_unique<CountingWindow>(owner, counts);
    });
  }
  CountingWindow& window() { return static_cast<CountingWindow&>(*app.load(WindowId::Form5)); }
};

TEST_F(AppTest, AWindowLoadsOnFirstUseOnly) {
  EXPECT_FALSE(app.isLoaded(WindowId::Form5));
  EXPECT_EQ(app.loaded(WindowId::Form5), nullptr);
  CountingWindow& first = window();
  CountingWindow& again = window();
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(counts.loads, 1);
  EXPECT_TRUE(app.isLoaded(WindowId::Form5));
}

// The fresh window is a new object: the shared load count reaches 2, and it starts hidden although
// the first one was shown.
TEST_F(AppTest, UnloadingRunsTheUnloadStepAndTheNextTouchLoadsAFreshWindow) {
  window().show();
  app.unload(WindowId::Form5);
  EXPECT_EQ(counts.unloads, 1);
  EXPECT_FALSE(app.isLoaded(WindowId::Form5));
  EXPECT_EQ(counts.destroyed, 0);
  program.headless.toolkit.doEvents();
  EXPECT_EQ(counts.destroyed, 1);
  CountingWindow& fresh = window();
  EXPECT_EQ(counts.loads, 2);
  EXPECT_FALSE(fresh.visible());
}

// The handler belongs to a button of the window being unloaded, so destroying the window at once
// would pull the running handler away. stillWhole is taken after unload, inside the handler, to
// show that the button still exists.
TEST_F(AppTest, AWindowCanUnloadItselfFromItsOwnHandler) {
  CountingWindow& self = window();
  bool stillWhole = false;
  self.button.Click = [&] {
    app.unload(WindowId::Form5);
    stillWhole = counts.destroyed == 0 && self.button.name() == "Command1";
  };
  self.button.Click();
  EXPECT_TRUE(stillWhole);
  program.headless.toolkit.doEvents();
  EXPECT_EQ(counts.destroyed, 1);
}

// The driver unloads the window on its first step yet returns true, as 1 is below 5. That steps
// stays at 1 shows that the unload, not the driver's answer, ended the modal loop.
TEST_F(AppTest, UnloadingAModalWindowEndsItsLoopSafely) {
  CountingWindow& popup = window();
  int steps = 0;
  program.headless.toolkit.setModalDriver([&] {
    if (++steps == 1) app.unload(WindowId::Form5);
    return steps < 5;
  });
  popup.showModal();
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(counts.unloads, 1);
  program.headless.toolkit.doEvents();
  EXPECT_EQ(counts.destroyed, 1);
}

TEST_F(AppTest, WindowsAreFoundByTheirNames) {
  WindowId id;
  ASSERT_TRUE(VeloraApp::windowIdOf("frmNew", id));
  EXPECT_EQ(id, WindowId::frmNew);
  EXPECT_FALSE(VeloraApp::windowIdOf("Form7", id));
}

// At a drive root the result is "D:", without any backslash.
TEST_F(AppTest, ProgramPathIsTheFolderWithoutItsClosingBackslash) {
  app.state.AppFolder = "C:\\Pelmaro\\";
  EXPECT_EQ(app.ProgramPath(), "C:\\Pelmaro");
  app.state.AppFolder = "D:\\";
  EXPECT_EQ(app.ProgramPath(), "D:");
}

}  // namespace
}  // namespace velora
