#include "platform/host/ini_settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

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
  EXPECT_EQ(store.getSetting("vek\\Scriptorium", "Verb", "Visible"), "True");
  store.flush();
  EXPECT_EQ(testing::HostText(store.file()),
            "[vek\\Scriptorium\\Verb]\nNothing=False\nVisible=True\n[other\\Verb]\nVisible=x\n");
  EXPECT_EQ(store.getSetting("VEK\\scriptorium", "verb", "visible"), "True");
  EXPECT_EQ(store.getSetting("vek\\Scriptorium", "Verb", "Missing", "d"), "d");
}

// Another program reading the file (the companion, polling) gets every save
// without a flush, soon after it, and a save taken back before it was written
// leaves the file untouched; the store's end writes what was still pending.
TEST(IniSettingsStore, WritesSavesByItselfAndSkipsThoseTakenBack) {
  testing::TempFolder temp;
  const std::filesystem::path file = temp.path() / "settings.ini";
  const std::string flags = "[vek\\Scriptorium\\Verb]\nVisible=False\n";
  auto fileHolds = [&file](const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (testing::HostText(file) != text && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return testing::HostText(file) == text;
  };
  {
    IniSettingsStore store(file);
    store.saveSetting("vek\\Scriptorium", "Verb", "Visible", "False");
    EXPECT_TRUE(fileHolds(flags));
    // Every write replaces the file by another.
    auto inodeOf = [&file] {
      struct stat status {};
      return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
    };
    const ino_t inode = inodeOf();
    store.saveSetting("vek\\Scriptorium", "Verb", "Visible", "True");
    store.saveSetting("vek\\Scriptorium", "Verb", "Visible", "False");
    store.flush();
    EXPECT_EQ(inodeOf(), inode);
    store.saveSetting("vek\\Scriptorium", "Verb", "Nothing", "True");
  }
  EXPECT_EQ(testing::HostText(file), flags + "Nothing=True\n");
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
              store.flush();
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
