// Removing an installation: what Setup made goes, what the user made stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "installer/uninstall.h"
#include "testing/setup_rig.h"

namespace velora::installer {
namespace {

using testing::SetupRig;

// Runs a real installation before each test, so the removal works on what SetupWindow actually
// made. Each test gets its own rig.
class UninstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.onMedium("Velora.ex", "program");
    rig.onMedium("Velora.lnk", "[Desktop Entry]\n");
    rig.onMedium("Data/Vek.ini", "[VekSetting]\nRealMode=true\n");
    rig.onMedium("Data/Fonts/a01.ttf", "font a01");
    // Two fonts, so that one can be replaced later while the other stays the installer's.
    rig.onMedium("Data/Fonts/a02.ttf", "font a02");
    rig.onMedium("Write/BGF/0001", "bgf stroke");
    rig.open();
    rig.installAndWait();
  }
  // Takes a path on the host, where "c/" stands for drive C:.
  bool exists(const std::string& relative) const {
    return std::filesystem::exists(rig.host(relative));
  }

  SetupRig rig;
};

TEST_F(UninstallTest, RemovesTheTreeTheFontsAndTheShortcuts) {
  // Without these checks a failed installation would let the test pass, since files that never
  // existed are gone as well.
  ASSERT_TRUE(exists("c/Users/u/Desktop/Velora.lnk"));
  ASSERT_TRUE(exists("c/WINDOWS/fonts/a01.ttf"));

  const Removal removal = RemoveInstallation(rig.files, rig.services);

  for (const char* gone : {"c/Pelmaro", "c/WINDOWS/fonts/a01.ttf", "c/WINDOWS/fonts/a02.ttf",
                           "c/Users/u/Desktop/Velora.lnk", "c/Users/u/Programs/Vantorel"})
    EXPECT_FALSE(exists(gone)) << gone;
  // On an untouched installation nothing may be left over or refused.
  EXPECT_TRUE(removal.kept.empty());
  EXPECT_TRUE(std::ranges::count(removal.removed, "C:\\Pelmaro\\Velora.exe"));
  // The system is told the fonts went.
  EXPECT_EQ(rig.services.fontsTakenIn.back(), "C:\\WINDOWS\\fonts\\");
  // The folders that held them are the user's.
  EXPECT_TRUE(exists("c/WINDOWS/fonts"));
  EXPECT_TRUE(exists("c/Users/u/Desktop"));
}

// Adds one foreign item to each of the three places: an unlisted folder in the tree, a font with
// other contents and a file beside the shortcut.
TEST_F(UninstallTest, KeepsWhatTheUserMadeAndTheFoldersThatHoldIt) {
  rig.temp.write("c/Pelmaro/Write/Mine/notes.txt", "mine");
  rig.temp.write("c/WINDOWS/fonts/a02.ttf", "another a02");  // replaced by the user
  rig.temp.write("c/Users/u/Programs/Vantorel/Other.desktop", "mine");

  const Removal removal = RemoveInstallation(rig.files, rig.services);

  EXPECT_EQ(velora::testing::HostText(rig.host("c/Pelmaro/Write/Mine/notes.txt")), "mine");
  EXPECT_EQ(velora::testing::HostText(rig.host("c/WINDOWS/fonts/a02.ttf")), "another a02");
  EXPECT_FALSE(exists("c/WINDOWS/fonts/a01.ttf"));
  // What the installer made next to the user's files still goes.
  EXPECT_FALSE(exists("c/Pelmaro/Write/BGF"));
  EXPECT_FALSE(exists("c/Pelmaro/Velora.exe"));
  EXPECT_TRUE(exists("c/Users/u/Programs/Vantorel/Other.desktop"));
  // Mine keeps Write from being removed, and Write in turn keeps C:\Pelmaro, so both are reported
  // along with the changed font and the Programs sub-folder.
  for (const char* kept : {"C:\\Pelmaro\\Write", "C:\\Pelmaro", "C:\\WINDOWS\\fonts\\a02.ttf",
                           "C:\\Users\\u\\Programs\\Vantorel"})
    EXPECT_TRUE(std::ranges::count(removal.kept, kept)) << kept;
}

}  // namespace
}  // namespace velora::installer
