#include "companion/loading_indicator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/ini_settings_store.h"

namespace velora::companion {
namespace {

struct FlagCase {
  const char* nothing;  // nullptr: never written
  const char* visible;
  IndicatorState expected;
};

class LoadingIndicatorTest : public ::testing::TestWithParam<FlagCase> {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("vuri-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

// The courseware writes through one store; the companion reads the same file
// through another, as the two programs do.
TEST_P(LoadingIndicatorTest, ReadsTheFlagsTheCoursewareWrote) {
  const FlagCase& flags = GetParam();
  std::filesystem::path file = folder_ / "settings.ini";
  platform::IniSettingsStore courseware(file);
  if (flags.nothing) courseware.saveSetting("vek\\Scriptorium", "Verb", "Nothing", flags.nothing);
  if (flags.visible) courseware.saveSetting("vek\\Scriptorium", "Verb", "Visible", flags.visible);
  platform::IniSettingsStore companion(file);
  EXPECT_EQ(ReadIndicatorState(companion), flags.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, LoadingIndicatorTest,
    ::testing::Values(FlagCase{nullptr, nullptr, IndicatorState::Hidden},
                      FlagCase{"False", "False", IndicatorState::Hidden},
                      FlagCase{"False", "True", IndicatorState::Shown},
                      FlagCase{"True", "True", IndicatorState::Ended},
                      FlagCase{"True", "False", IndicatorState::Ended},
                      // The courseware writes exactly "True"; nothing else counts.
                      FlagCase{"false", "true", IndicatorState::Hidden}));

TEST(LoadingIndicatorSequence, FollowsTheCoursewareThroughARun) {
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("vuri-run-" + std::to_string(::getpid()) + ".ini");
  platform::IniSettingsStore store(file);
  auto write = [&](const char* key, const char* value) {
    store.saveSetting("vek\\Scriptorium", "Verb", key, value);
    return ReadIndicatorState(store);
  };
  EXPECT_EQ(write("Nothing", "False"), IndicatorState::Hidden);
  EXPECT_EQ(write("Visible", "False"), IndicatorState::Hidden);
  EXPECT_EQ(write("Visible", "True"), IndicatorState::Shown);   // a title command
  EXPECT_EQ(write("Visible", "False"), IndicatorState::Hidden);  // the index has loaded
  EXPECT_EQ(write("Nothing", "True"), IndicatorState::Ended);    // the courseware ends
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace velora::companion
