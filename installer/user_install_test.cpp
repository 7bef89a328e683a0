// The silent per-user installation and its update.
#include "installer/user_install.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/formats/ini_file.h"
#include "testing/setup_rig.h"

namespace velora::installer {
namespace {

using testing::SetupRig;

constexpr char kSettings[] = "C:\\Pelmaro\\Data\\Vek.ini";

TEST(UserInstall, RunsEveryPhaseAndStartsNothing) {
  SetupRig rig;
  rig.onMedium("Velora.ex", "program");
  rig.onMedium("Velora.lnk", "[Desktop Entry]\n");
  SetupWindow& window = rig.open();
  // The rig's toolkit is advanced by 9000 and then 2000 ms, which is what lets both timer phases
  // run.
  EXPECT_TRUE(InstallSilently(window, [&](int ms) { rig.toolkit.advance(ms); }));
  EXPECT_EQ(rig.installed("Velora.exe"), "program");
  EXPECT_EQ(ReadIniValue(rig.files, kSettings, "VekSetting", "URLPath"), "D:\\");
  EXPECT_TRUE(std::filesystem::exists(rig.host("c/Users/u/Desktop/Velora.lnk")));
  // Only the registration batch ran, not the courseware.
  EXPECT_EQ(rig.started(), std::vector<std::string>{"C:\\Pelmaro\\Setup.bat"});
}

// The click is made, but passTime leaves the toolkit's time where it was, so the status line never
// reports an installed program.
TEST(UserInstall, TimeThatNeverPassesIsNoInstallation) {
  SetupRig rig;
  SetupWindow& window = rig.open();
  EXPECT_FALSE(InstallSilently(window, [](int) {}));
}

TEST(UserInstall, AnUpdateKeepsTheUsersSettingsAndTakesTheNewOnes) {
  SetupRig rig;
  rig.onMedium("Data/Vek.ini", "[VekSetting]\nLang=1\nLevel=1\nURLPath=old\n");
  rig.open();
  rig.installAndWait();
  WriteIniValue(rig.files, kSettings, "VekSetting", "Lang", "2");  // the learner's language
  // Must be read before the second installation, which puts the medium's Vek.ini in place of the
  // one holding Lang=2.
  const KeptSettings kept = InstalledSettings(rig.files);

  // The new medium drops URLPath and adds RealMode, so each source of a value can be told apart
  // below.
  rig.onMedium("Data/Vek.ini", "[VekSetting]\nLang=1\nLevel=1\nRealMode=true\n");
  rig.open();
  rig.installAndWait();
  RestoreSettings(rig.files, kept);

  // Lang comes from the kept list, RealMode from the new medium and URLPath from the installer;
  // Level is the same in both copies.
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"Lang", "2"}, {"Level", "1"}, {"RealMode", "true"}, {"URLPath", "D:\\"}})
    EXPECT_EQ(ReadIniValue(rig.files, kSettings, "VekSetting", key), value) << key;
}

}  // namespace
}  // namespace velora::installer
