// The window's states: the status texts, the timer phases, the fonts step,
// the registration batch, the shortcuts and the exit button.
#include <gtest/gtest.h>

#include "testing/setup_rig.h"

namespace velora::installer {
namespace {

using platform::ShowStyle;
using testing::SetupRig;

// Compares the complete list, so a missing, repeated or swapped status text fails. The texts come
// from both the click and the two timer phases.
TEST(SetupPhases, StatusLineShowsThePhasesInOrder) {
  SetupRig rig;
  rig.onMedium("Velora.ex", "program");
  SetupWindow& window = rig.open();
  // Both lines are empty until Install is clicked.
  EXPECT_EQ(window.Label2.caption(), "");
  EXPECT_EQ(window.Label4.caption(), "");
  rig.installAndWait();
  EXPECT_EQ(
      rig.statusTexts,
      (std::vector<std::string>{"Installing, please wait...", "Installing Arabic Language Files...",
                                "Registering files...", "Creating Shortcut files...",
                                "Vantorel 2 [ Quillon ] is now installed"}));
}

// Steps the rig's clock to one millisecond before each tick and then over it, 8999 + 1 and 1999 +
// 1, so a phase that comes early fails as surely as one that comes late.
TEST(SetupPhases, TimerPhasesFollowNineAndTwoSeconds) {
  SetupRig rig;
  // The shortcut file is the visible sign of the first phase: it reaches the desktop when
  // CreateShortcuts runs and not before.
  rig.onMedium("Velora.lnk", "shortcut");
  SetupWindow& window = rig.open();
  // The click is used directly, because installAndWait would run the phases through and hide the
  // states in between.
  window.Command1.Click();
  EXPECT_FALSE(window.Command1.enabled());
  EXPECT_FALSE(window.Command2.enabled());
  // The click has already copied, renamed and started the batch; what is left depends on the tag
  // and the interval set here.
  EXPECT_EQ(window.Timer1.tag(), "1");
  EXPECT_EQ(window.Timer1.interval(), 9000);
  EXPECT_TRUE(window.Timer1.isEnabled());
  EXPECT_EQ(rig.started(), std::vector<std::string>{"C:\\Pelmaro\\Setup.bat"});
  EXPECT_EQ(rig.programs.runs().front().style, ShowStyle::MinimizedNoFocus);

  rig.toolkit.advance(8999);
  EXPECT_EQ(window.Label2.caption(), "Registering files...");
  EXPECT_FALSE(std::filesystem::exists(rig.host("c/Users/u/Desktop/Velora.lnk")));
  rig.toolkit.advance(1);
  EXPECT_EQ(window.Label2.caption(), "Creating Shortcut files...");
  // The first tick has re-armed the same timer with a new tag and a shorter interval. Exit stays
  // disabled until the second tick.
  EXPECT_EQ(window.Timer1.tag(), "2");
  EXPECT_EQ(window.Timer1.interval(), 2000);
  EXPECT_FALSE(window.Command2.enabled());
  EXPECT_TRUE(std::filesystem::exists(rig.host("c/Users/u/Desktop/Velora.lnk")));

  rig.toolkit.advance(1999);
  EXPECT_TRUE(window.Command1.visible());
  rig.toolkit.advance(1);
  EXPECT_EQ(window.Label2.caption(), "Vantorel 2 [ Quillon ] is now installed");
  // Install gives way to the check box, which comes up ticked, so the remaining button reads Run.
  EXPECT_FALSE(window.Command1.visible());
  EXPECT_TRUE(window.Check1.visible());
  EXPECT_EQ(window.Check1.value(), 1);
  EXPECT_TRUE(window.Command2.enabled());
  EXPECT_EQ(window.Command2.caption(), "Run");
  // FinishInstallation must switch the timer off, or it would tick again every two seconds with
  // tag "2".
  EXPECT_FALSE(window.Timer1.isEnabled());
}

// One file on the medium ends up in two places: first in the install folder, then from there on
// the desktop and in the Vantorel sub-folder of Programs.
TEST(SetupShortcuts, CopiedToTheDesktopAndAProgramsSubFolder) {
  SetupRig rig;
  rig.onMedium("Velora.lnk", "shortcut");
  rig.open();
  rig.installAndWait();
  EXPECT_EQ(velora::testing::HostText(rig.host("c/Users/u/Desktop/Velora.lnk")), "shortcut");
  EXPECT_EQ(velora::testing::HostText(rig.host("c/Users/u/Programs/Vantorel/Velora.lnk")),
            "shortcut");
  // Each stored copy is made to start the installed program with its icon.
  EXPECT_EQ(rig.services.adopted,
            (std::vector<std::string>{
                "C:\\Users\\u\\Desktop\\Velora.lnk -> C:\\Pelmaro\\Velora.exe, "
                "C:\\Pelmaro\\Data\\icon.png",
                "C:\\Users\\u\\Programs\\Vantorel\\Velora.lnk -> C:\\Pelmaro\\Velora.exe, "
                "C:\\Pelmaro\\Data\\icon.png"}));
}

// An empty result for the desktop must skip that copy alone. The Programs copy and the final Run
// caption show that the phase carried on to its end.
TEST(SetupShortcuts, AnUnavailableSpecialFolderSkipsOnlyItsShortcut) {
  SetupRig rig;
  rig.onMedium("Velora.lnk", "shortcut");
  rig.services.desktop.reset();
  SetupWindow& window = rig.open();
  rig.installAndWait();
  EXPECT_FALSE(std::filesystem::exists(rig.host("c/Users/u/Desktop/Velora.lnk")));
  EXPECT_EQ(velora::testing::HostText(rig.host("c/Users/u/Programs/Vantorel/Velora.lnk")),
            "shortcut");
  EXPECT_EQ(window.Command2.caption(), "Run");
}

// Nothing on the medium and neither special folder: the copies, renames and font step find no
// files, yet the last status still appears and no message box is opened.
TEST(SetupPhases, AnEmptyMediumStillCompletesSilently) {
  SetupRig rig;
  rig.services.desktop.reset();
  rig.services.programs.reset();
  SetupWindow& window = rig.open();
  rig.installAndWait();
  EXPECT_EQ(window.Label2.caption(), "Vantorel 2 [ Quillon ] is now installed");
  EXPECT_TRUE(rig.toolkit.boxes().empty());
}

// A list of font names the system reports, and whether the font step should then copy anything.
struct FontCase {
  std::vector<std::string> installedNames;
  bool installs;
};

class SetupFontsTest : public ::testing::TestWithParam<FontCase> {};

// The fonts folder starts with an old a01.ttf and no a05.ttf, so the outcome shows in two ways:
// whether a01 is replaced and whether a05 appears.
TEST_P(SetupFontsTest, InstalledA01FontInAnyCaseSkipsTheFontStep) {
  SetupRig rig;
  rig.onMedium("Data/Fonts/a01.ttf", "new a01");
  rig.onMedium("Data/Fonts/a05.ttf", "new a05");
  rig.temp.write("c/WINDOWS/fonts/a01.ttf", "old a01");
  // The installer decides by these reported names, not by the files in the fonts folder. The old
  // a01.ttf on disk therefore does not stop the step.
  rig.services.fontNames = GetParam().installedNames;
  rig.open();
  rig.installAndWait();

  auto fonts = rig.host("c/WINDOWS/fonts/");
  if (GetParam().installs) {
    EXPECT_EQ(velora::testing::HostText(fonts / "a01.ttf"), "new a01");
    EXPECT_EQ(velora::testing::HostText(fonts / "a05.ttf"), "new a05");
    // One call for the whole set, with the folder given without a trailing backslash.
    EXPECT_EQ(rig.services.fontsTakenIn, std::vector<std::string>{"C:\\WINDOWS\\fonts"});
  } else {
    // The early return leaves the old file, adds no new one and does not announce any fonts.
    EXPECT_EQ(velora::testing::HostText(fonts / "a01.ttf"), "old a01");
    EXPECT_FALSE(std::filesystem::exists(fonts / "a05.ttf"));
    EXPECT_TRUE(rig.services.fontsTakenIn.empty());
  }
}

// A name counts when it begins with a01 in any case, so "a01x" and "A01 Display Bold" skip the
// step. "xa01" has it in the wrong place, "a0" is too short, and a02 or a05 alone do not count.
INSTANTIATE_TEST_SUITE_P(Fonts, SetupFontsTest,
                         ::testing::Values(FontCase{{"Arial", "a01"}, false},
                                           FontCase{{"A01"}, false},
                                           FontCase{{"A01 Display Bold"}, false},
                                           FontCase{{"a01x"}, false}, FontCase{{}, true},
                                           FontCase{{"Arial", "xa01", "a0"}, true},
                                           FontCase{{"a02", "a05"}, true}));

// InstallFonts looks for the source before it removes the target. In the other order, a font
// missing from the medium would cost the user the existing file.
TEST(SetupFonts, AFontTheMediumLacksKeepsTheUsersCopy) {
  SetupRig rig;
  rig.onMedium("Data/Fonts/a01.ttf", "new a01");
  rig.temp.write("c/WINDOWS/fonts/trado.ttf", "user's trado");
  rig.open();
  rig.installAndWait();
  EXPECT_EQ(velora::testing::HostText(rig.host("c/WINDOWS/fonts/trado.ttf")), "user's trado");
  EXPECT_EQ(velora::testing::HostText(rig.host("c/WINDOWS/fonts/a01.ttf")), "new a01");
}

// The check box is ticked when the installation finishes, so Run starts Velora.exe as a second
// program after the batch, in a normal window, and then quits.
TEST(SetupExit, RunStartsTheCoursewareAndEndsTheInstaller) {
  SetupRig rig;
  SetupWindow& window = rig.open();
  rig.installAndWait();
  window.Command2.Click();
  EXPECT_EQ(rig.started(),
            (std::vector<std::string>{"C:\\Pelmaro\\Setup.bat", "C:\\Pelmaro\\Velora.exe"}));
  EXPECT_EQ(rig.programs.runs().back().style, ShowStyle::Normal);
  EXPECT_TRUE(rig.toolkit.quitting());
}

// Setting the value does not stand in for a click here, so the test calls the handler itself to
// update the caption. The batch stays the one program started.
TEST(SetupExit, ClearingTheTickReadsCloseAndStartsNothing) {
  SetupRig rig;
  SetupWindow& window = rig.open();
  rig.installAndWait();
  window.Check1.setValue(0);
  window.Check1.Click();
  EXPECT_EQ(window.Command2.caption(), "Close");
  window.Command2.Click();
  EXPECT_EQ(rig.started(), std::vector<std::string>{"C:\\Pelmaro\\Setup.bat"});
  EXPECT_TRUE(rig.toolkit.quitting());
}

// The caption follows the box both ways and does not stick at Close.
TEST(SetupExit, TickingAgainReadsRun) {
  SetupRig rig;
  SetupWindow& window = rig.open();
  rig.installAndWait();
  window.Check1.setValue(0);
  window.Check1.Click();
  window.Check1.setValue(1);
  window.Check1.Click();
  EXPECT_EQ(window.Command2.caption(), "Run");
}

// The box is hidden but its value is already 1, so this also guards the visibility check in
// Command2_Click, without which Exit would start the courseware.
TEST(SetupExit, ExitBeforeInstallingOnlyEndsTheInstaller) {
  SetupRig rig;
  SetupWindow& window = rig.open();
  EXPECT_FALSE(window.Check1.visible());
  EXPECT_EQ(window.Command2.caption(), "Exit");
  window.Command2.Click();
  EXPECT_TRUE(rig.started().empty());
  EXPECT_TRUE(rig.toolkit.quitting());
  // An empty name asks for the install folder itself, which must not have been made.
  EXPECT_FALSE(rig.isInstalled(""));
}

// Two installers: one still waiting for Install, the other taken through a whole run. Escape must
// follow the state of the exit button in both.
TEST(SetupExit, EscapeEndsTheInstallerStartingNothingWheneverExitCouldBePressed) {
  SetupRig ready;
  ready.open().KeyDown(platform::kKeyEscape, 0);
  EXPECT_TRUE(ready.toolkit.quitting());
  EXPECT_FALSE(ready.isInstalled(""));

  SetupRig installing;
  SetupWindow& window = installing.open();
  // After the click the clock stands still, so the window is in its first timer phase with both
  // buttons disabled.
  window.Command1.Click();
  window.KeyDown(platform::kKeyEscape, 0);  // the buttons are disabled until the end
  EXPECT_FALSE(installing.toolkit.quitting());
  installing.toolkit.advance(9000);
  installing.toolkit.advance(2000);
  window.KeyDown(platform::kKeyEnter, 0);  // only Escape
  EXPECT_FALSE(installing.toolkit.quitting());
  // The box is still ticked, yet Escape starts nothing, which sets it apart from pressing Run.
  window.KeyDown(platform::kKeyEscape, 0);
  EXPECT_TRUE(installing.toolkit.quitting());
  EXPECT_EQ(installing.started(), std::vector<std::string>{"C:\\Pelmaro\\Setup.bat"});
}

}  // namespace
}  // namespace velora::installer
