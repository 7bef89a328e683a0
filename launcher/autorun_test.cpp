/*
 * Runs the launcher against a temporary folder that plays the drives and a runner that records
 * starts instead of making them. Each test lays out files, calls RunAutorun once and compares the
 * whole list of recorded paths with one expected path, so a missing or second start fails too.
 */
#include "launcher/autorun.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_services.h"
#include "testing/temp_folder.h"

namespace velora::launcher {
namespace {

using velora::testing::TempFolder;
using velora::testing::TestFileSystem;

// Checks style and launch kind of each run on the way, which leaves the tests only paths to
// compare.
std::vector<std::string> Started(const platform::headless::RecordingProgramRunner& programs) {
  std::vector<std::string> lines;
  for (const auto& run : programs.runs()) {
    EXPECT_EQ(run.style, platform::ShowStyle::Normal);
    EXPECT_FALSE(run.shellOpen);
    lines.push_back(run.path);
  }
  return lines;
}

struct LauncherCase {
  const char* installedAt;  // host file below the temp folder, or nullptr
  const char* ownFolder;
  const char* started;
};

class AutorunTest : public ::testing::TestWithParam<LauncherCase> {};

TEST_P(AutorunTest, StartsTheInstalledCoursewareElseTheInstaller) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  temp.write("d/Setup.exe", "installer");
  temp.write("d/cd/Setup.exe", "installer");
  if (GetParam().installedAt) temp.write(GetParam().installedAt, "courseware");
  platform::headless::RecordingProgramRunner programs;
  RunAutorun(files, programs, GetParam().ownFolder);
  EXPECT_EQ(Started(programs), std::vector<std::string>{GetParam().started});
}

// The first two rows differ from the constant in letter case: the lookup must ignore case, yet the
// path started is the constant itself. No row creates anything on E:, so the installer is started
// unchecked.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutorunTest,
    ::testing::Values(
        // Installed: started even though the medium holds the installer.
        LauncherCase{"c/Pelmaro/Velora.exe", "D:\\", "c:\\Pelmaro\\velora.exe"},
        LauncherCase{"c/pelmaro/VELORA.EXE", "D:\\cd", "c:\\Pelmaro\\velora.exe"},
        // Not installed: the installer beside the launcher, one backslash.
        LauncherCase{nullptr, "E:\\", "E:\\Setup.exe"},
        LauncherCase{nullptr, "D:\\cd", "D:\\cd\\Setup.exe"},
        // Installed somewhere else than the fixed folder.
        LauncherCase{"c/Program Files/Pelmaro/Velora.exe", "D:\\", "D:\\Setup.exe"},
        LauncherCase{"c/Pelmaro/Velora.ex", "D:\\", "D:\\Setup.exe"}));

// exists() must be false for a folder, or the launcher would try to start a directory.
TEST(Autorun, AFolderNamedVeloraExeIsNotTheCourseware) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  temp.folder("c/Pelmaro/velora.exe");
  platform::headless::RecordingProgramRunner programs;
  RunAutorun(files, programs, "D:\\");
  EXPECT_EQ(Started(programs), std::vector<std::string>{"D:\\Setup.exe"});
}

}  // namespace
}  // namespace velora::launcher
