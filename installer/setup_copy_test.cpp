// The copy of the install folders and the fix-ups of the disguised files.
#include <gtest/gtest.h>

#include "platform/formats/ini_file.h"
#include "testing/setup_rig.h"

namespace velora::installer {
namespace {

using testing::SetupRig;

// One way the medium can lie on the drive, with the URLPath the installer must derive from it.
struct MediumCase {
  // Goes together with ownFolder: "cd/" names the same place as D:\cd, so the two have to be
  // changed as a pair.
  std::string mediumSub;  // where the medium lies on D:
  std::string ownFolder;  // the installer's folder as the system gives it
  // The expected URLPath, which ends with one backslash whether or not ownFolder does.
  std::string urlPath;
};

class SetupMediumTest : public ::testing::TestWithParam<MediumCase> {};

// Follows files from several source folders to their places and then reads the settings file, so a
// wrong medium root shows both as missing files and as a wrong URLPath.
TEST_P(SetupMediumTest, CopiesFromTheMediumAndRecordsItsRoot) {
  SetupRig rig;
  rig.mediumSub = GetParam().mediumSub;
  rig.onMedium("Velora.ex", "program");
  // URLPath starts as c:\Tavri, so a pass proves that the installer overwrote it. RealMode must
  // come through that write untouched.
  rig.onMedium("Data/Vek.ini", "[VekSetting]\nRealMode=true\nURLPath=c:\\Tavri\n");
  rig.onMedium("Data/Fonts/a01.ttf", "font a01");
  rig.onMedium("Data/Ruffle/host.html", "swf player");
  rig.onMedium("Write/BGF/0001", "bgf stroke");
  rig.open(GetParam().ownFolder);
  rig.installAndWait();

  // Velora.ex on the medium has become Velora.exe through the rename in FixUpProgramFiles.
  EXPECT_EQ(rig.installed("Velora.exe"), "program");
  EXPECT_EQ(rig.installed("Data/Fonts/a01.ttf"), "font a01");
  EXPECT_EQ(rig.installed("Data/Ruffle/host.html"), "swf player");
  EXPECT_EQ(rig.installed("Write/BGF/0001"), "bgf stroke");
  // CreateShortcuts writes this value in the first timer phase, so the click alone would not be
  // enough to see it.
  EXPECT_EQ(ReadIniValue(rig.files, "C:\\Pelmaro\\Data\\Vek.ini", "VekSetting", "URLPath"),
            GetParam().urlPath);
  EXPECT_EQ(ReadIniValue(rig.files, "C:\\Pelmaro\\Data\\Vek.ini", "VekSetting", "RealMode"),
            "true");
  // The fonts come from the same medium.
  EXPECT_EQ(velora::testing::HostText(rig.host("c/WINDOWS/fonts/a01.ttf")), "font a01");
}

INSTANTIATE_TEST_SUITE_P(Media, SetupMediumTest,
                         ::testing::Values(MediumCase{"", "D:\\", "D:\\"},
                                           MediumCase{"cd/", "D:\\cd", "D:\\cd\\"},
                                           MediumCase{"cd/", "D:\\cd\\", "D:\\cd\\"}));

// CopyFolderFiles lowers the whole name before it compares, so SETUP.EXE and Setup.Exe are both
// skipped, in the root as well as in sub-folders.
TEST(SetupCopy, SetupExeInAnyCaseIsNotCopiedFromAnyFolder) {
  SetupRig rig;
  rig.onMedium("SETUP.EXE", "installer");
  rig.onMedium("Data/Setup.Exe", "installer");
  rig.onMedium("M1/setup.exe", "installer");
  // Near misses: the comparison takes the full name, not a prefix, so setup.exe.txt and setupx.exe
  // are copied.
  rig.onMedium("M1/setup.exe.txt", "kept");
  rig.onMedium("Data/setupx.exe", "kept");
  rig.open();
  rig.installAndWait();

  EXPECT_FALSE(rig.isInstalled("SETUP.EXE"));
  EXPECT_FALSE(rig.isInstalled("Data/Setup.Exe"));
  EXPECT_FALSE(rig.isInstalled("M1/setup.exe"));
  EXPECT_EQ(rig.installed("M1/setup.exe.txt"), "kept");
  EXPECT_EQ(rig.installed("Data/setupx.exe"), "kept");
}

// The folder table decides what is copied, and the files are listed one folder at a time without
// going deeper. Images/big is therefore left out although its parent is listed.
TEST(SetupCopy, OnlyTheListedFoldersAndTheirDirectFilesAreCopied) {
  SetupRig rig;
  rig.onMedium("Exp/e1.txt", "explanation");
  rig.onMedium("Images/p1.jpg", "picture");
  rig.onMedium("Images/big/p2.jpg", "not listed");
  rig.onMedium("Sounds/s1.wav", "stays on the medium");
  rig.onMedium("M2/c.htm", "stays on the medium");
  rig.open();
  rig.installAndWait();

  EXPECT_EQ(rig.installed("Exp/e1.txt"), "explanation");
  EXPECT_EQ(rig.installed("Images/p1.jpg"), "picture");
  EXPECT_FALSE(rig.isInstalled("Images/big"));
  EXPECT_FALSE(rig.isInstalled("Sounds"));
  EXPECT_FALSE(rig.isInstalled("M2"));
  // Every target folder is made, also for a source folder the medium lacks.
  for (const char* folder : {"Data/L1", "Data/Register", "M1", "Write/BGF", "Exc"})
    EXPECT_TRUE(std::filesystem::is_directory(rig.host(std::string("c/Pelmaro/") + folder)))
        << folder;
}

TEST(SetupCopy, HiddenAndSystemFilesAreCopiedToo) {
  SetupRig rig;
  rig.onMedium("Data/M", "pack");
  rig.onMedium("Data/I", "pack");
  // One file is hidden, the other system and read-only, so a listing that dropped either kind
  // would fail its own check below.
  rig.files.setAttributes("D:\\Data\\M", platform::kAttributeHidden);
  rig.files.setAttributes("D:\\Data\\I", platform::kAttributeSystem | platform::kAttributeReadOnly);
  rig.open();
  rig.installAndWait();
  EXPECT_EQ(rig.installed("Data/M"), "pack");
  EXPECT_EQ(rig.installed("Data/I"), "pack");
}

TEST(SetupCopy, DisguisedFilesGetTheirNamesAndTheAutorunFilesGo) {
  SetupRig rig;
  rig.onMedium("Velora.ex", "courseware");
  rig.onMedium("Vuri.ex", "companion");
  rig.onMedium("setup.ba", "batch");
  rig.onMedium("autorun.exe", "launcher");
  rig.onMedium("autorun.inf", "[autorun]");
  rig.onMedium("Velora.lnk", "shortcut");
  rig.open();
  rig.installAndWait();

  EXPECT_EQ(rig.installed("Velora.exe"), "courseware");
  EXPECT_EQ(rig.installed("Vuri.exe"), "companion");
  EXPECT_EQ(rig.installed("setup.bat"), "batch");
  // Velora.lnk must keep its name, as CreateShortcuts later copies it from the install folder.
  EXPECT_EQ(rig.installed("Velora.lnk"), "shortcut");
  // Checking the old names too tells a rename from a second copy.
  for (const char* gone : {"Velora.ex", "Vuri.ex", "setup.ba", "autorun.exe", "autorun.inf"})
    EXPECT_FALSE(rig.isInstalled(gone)) << gone;
}

// The second run meets files that are read-only or hidden. The renamed programs are a case of
// their own: the copy arrives as Velora.ex, so CopyFolderFiles never meets the old Velora.exe.
TEST(SetupCopy, RerunningReplacesEveryFileAlsoReadOnlyOnes) {
  SetupRig rig;
  // The text is the medium's file name plus the version, so Velora.exe holds "Velora.ex v1" after
  // the rename. Vek.ini gets such a line too, without a section, so the URLPath read at the end
  // must come from the installer.
  auto writeMedium = [&](const std::string& version) {
    for (const char* file : {"Velora.ex", "Vuri.ex", "setup.ba", "Velora.lnk", "Data/Vek.ini",
                             "Data/L1/1.inf", "Exc/c1.s", "Write/0041"})
      rig.onMedium(file, std::string(file) + " " + version);
  };
  writeMedium("v1");
  rig.open();
  rig.installAndWait();
  // Stops here if the first run failed, since the second would then have nothing to replace.
  ASSERT_EQ(rig.installed("Velora.exe"), "Velora.ex v1");

  // The first installation's files made read-only (and some hidden), as
  // copies from a CD would be.
  for (const char* file :
       {"C:\\Pelmaro\\Velora.exe", "C:\\Pelmaro\\Vuri.exe", "C:\\Pelmaro\\setup.bat",
        "C:\\Pelmaro\\Data\\L1\\1.inf", "C:\\Pelmaro\\Exc\\c1.s", "C:\\Pelmaro\\Write\\0041"})
    rig.files.setAttributes(file, platform::kAttributeReadOnly | platform::kAttributeHidden);
  rig.files.setAttributes("C:\\Pelmaro\\Velora.lnk", platform::kAttributeReadOnly);
  // The medium changes between the runs, so a v1 text found below means a file the second run did
  // not replace.
  writeMedium("v2");
  rig.open();
  rig.installAndWait();

  EXPECT_EQ(rig.installed("Velora.exe"), "Velora.ex v2");
  EXPECT_EQ(rig.installed("Vuri.exe"), "Vuri.ex v2");
  EXPECT_EQ(rig.installed("setup.bat"), "setup.ba v2");
  EXPECT_EQ(rig.installed("Velora.lnk"), "Velora.lnk v2");
  EXPECT_EQ(rig.installed("Data/L1/1.inf"), "Data/L1/1.inf v2");
  EXPECT_EQ(rig.installed("Exc/c1.s"), "Exc/c1.s v2");
  EXPECT_EQ(rig.installed("Write/0041"), "Write/0041 v2");
  // A Velora.ex left behind would mean that the rename to Velora.exe did not go through.
  EXPECT_FALSE(rig.isInstalled("Velora.ex"));
  // URLPath is written again into the fresh settings file.
  EXPECT_EQ(ReadIniValue(rig.files, "C:\\Pelmaro\\Data\\Vek.ini", "VekSetting", "URLPath"), "D:\\");
}

// The root folder's file comes before the one in Exc because folders are copied in table order.
// The closing empty text is Command1_Click clearing Label4.
TEST(SetupCopy, ProgressLineNamesEachFileAndIsEmptiedAfterTheCopy) {
  SetupRig rig;
  rig.onMedium("a.txt", "a");
  rig.onMedium("Exc/b.txt", "b");
  std::vector<std::string> progress;
  SetupWindow& window = rig.open();
  window.Label4.setPeer(std::make_unique<testing::CaptionRecorder>(progress));
  // The whole copy runs inside the click, so the timer need not be advanced.
  window.Command1.Click();
  EXPECT_EQ(progress, (std::vector<std::string>{"Copying.. a.txt", "Copying.. b.txt", ""}));
}

}  // namespace
}  // namespace velora::installer
