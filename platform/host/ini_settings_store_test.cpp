#include "platform/host/ini_settings_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/formats/ini_file.h"
#include "testing/temp_folder.h"

namespace velora::platform {
namespace {

TEST(IniSettingsStore, SavesUnderAppAndSectionAndReadsBack) {
  testing::TempFolder temp;
  IniSettingsStore store(temp.path() / "config/settings.ini");
  EXPECT_EQ(store.getSetting("vek\\Scriptorium", "Verb", "Visible", "none"), "none");
  store.saveSetting("vek\\Scriptorium", "Verb", "Nothing", "False");
  store.saveSetting("vek\\Scriptorium", "Verb", "Visible", "False");
  store.saveSetting("vek\\Scriptorium", "Verb", "Visible", "True");
  store.saveSetting("other", "Verb", "Visible", "x");
  EXPECT_EQ(testing::HostText(store.file()),
            "[vek\\Scriptorium\\Verb]\nNothing=False\nVisible=True\n[other\\Verb]\nVisible=x\n");
  EXPECT_EQ(store.getSetting("VEK\\scriptorium", "verb", "visible"), "True");
  EXPECT_EQ(store.getSetting("vek\\Scriptorium", "Verb", "Missing", "d"), "d");
}

// Runs writer(0) in a child process and writer(1) here at the same time; the
// child's exit status is the number of its writes that failed.
int FailedWritesOfTwoProcesses(const std::function<int(int)>& writer) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(writer(0));
  int failed = writer(1);
  int status = 0;
  ::waitpid(child, &status, 0);
  return failed + (WIFEXITED(status) ? WEXITSTATUS(status) : 1000);
}

// Two programs (two Velora instances, or Velora and Setup) writing one
// settings file at once: every write succeeds (the clean-up of killed writes
// never takes the other's temporary file) and every key each of them wrote is
// there at the end, through both ways of writing settings.
TEST(IniSettingsStore, TwoProcessesWritingOneFileLoseNoUpdate) {
  constexpr int kWrites = 200;
  testing::TempFolder temp;
  IniSettingsStore store(temp.path() / "settings.ini");
  EXPECT_EQ(FailedWritesOfTwoProcesses([&](int writer) {
              for (int i = 0; i < kWrites; ++i)
                store.saveSetting("app" + std::to_string(writer), "Verb", "K" + std::to_string(i),
                                  std::to_string(i));
              return 0;
            }),
            0);
  FileSystem files = testing::TestFileSystem(temp);
  EXPECT_EQ(FailedWritesOfTwoProcesses([&](int writer) {
              int failed = 0;
              for (int i = 0; i < kWrites; ++i)
                failed += !WriteIniValue(files, "C:\\Vek.ini", "S" + std::to_string(writer),
                                         "K" + std::to_string(i), std::to_string(i));
              return failed;
            }),
            0);
  for (int writer = 0; writer < 2; ++writer) {
    for (int i = 0; i < kWrites; ++i) {
      const std::string key = "K" + std::to_string(i);
      EXPECT_EQ(store.getSetting("app" + std::to_string(writer), "Verb", key, "lost"),
                std::to_string(i));
      EXPECT_EQ(ReadIniValue(files, "C:\\Vek.ini", "S" + std::to_string(writer), key),
                std::to_string(i));
    }
  }
}

}  // namespace
}  // namespace velora::platform
