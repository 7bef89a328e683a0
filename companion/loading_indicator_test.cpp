#include "companion/loading_indicator.h"

#include <gtest/gtest.h>

#include "platform/host/ini_settings_store.h"
#include "testing/temp_folder.h"

namespace velora::companion {
namespace {

struct FlagCase {
  const char* nothing;  // nullptr: never written
  const char* visible;
  IndicatorState expected;
};

class LoadingIndicatorTest : public ::testing::TestWithParam<FlagCase> {
 protected:
  // folder_ is initialised from temp_, so temp_ must stay declared first.
  velora::testing::TempFolder temp_;
  const std::filesystem::path& folder_ = temp_.path();
};

// The courseware writes through one store; the companion reads the same file
// through another, as the two programs do.
TEST_P(LoadingIndicatorTest, ReadsTheFlagsTheCoursewareWrote) {
  const FlagCase& flags = GetParam();
  std::filesystem::path file = folder_ / "settings.ini";
  platform::IniSettingsStore courseware(file);
  if (flags.nothing) courseware.saveSetting("vek\\Scriptorium", "Verb", "Nothing", flags.nothing);
  if (flags.visible) courseware.saveSetting("vek\\Scriptorium", "Verb", "Visible", flags.visible);
  // What the companion finds once the saves have reached the file.
  courseware.flush();
  platform::IniSettingsStore companion(file);
  EXPECT_EQ(ReadIndicatorState(companion), flags.expected);
}

// "Visible" matters only while "Nothing" is not "True": the pair "True", "True" gives Ended, not
// Shown.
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
  velora::testing::TempFolder temp;
  platform::IniSettingsStore store(temp.path() / "settings.ini");
  // Writes one flag and reads the state at once. The other flag keeps its earlier value, so the
  // order of the calls below matters.
  auto write = [&](const char* key, const char* value) {
    store.saveSetting("vek\\Scriptorium", "Verb", key, value);
    return ReadIndicatorState(store);
  };
  EXPECT_EQ(write("Nothing", "False"), IndicatorState::Hidden);
  EXPECT_EQ(write("Visible", "False"), IndicatorState::Hidden);
  EXPECT_EQ(write("Visible", "True"), IndicatorState::Shown);    // a title command
  EXPECT_EQ(write("Visible", "False"), IndicatorState::Hidden);  // the index has loaded
  EXPECT_EQ(write("Nothing", "True"), IndicatorState::Ended);    // the courseware ends
}

}  // namespace
}  // namespace velora::companion
