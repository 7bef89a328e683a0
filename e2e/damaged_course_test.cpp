// End to end: what a damaged course shows. The program's own settings file
// damaged asks for a reinstall and the program ends; a damaged lesson index
// (content, in the cache the program reads it from) leaves the index window
// up with the program running.
#include <QString>
#include <fstream>

#include "e2e/course_run.h"

namespace velora::platform::qt {
namespace {

using driver::Walk;

struct Damage {
  const char* name;
  const char* file;  // in the program folder
  enum { CutShort, Empty, Utf16, Folder } how;
  const char* message;  // "" for none
};

std::ostream& operator<<(std::ostream& out, const Damage& damage) { return out << damage.name; }

void Apply(const Damage& damage, const fs::path& file, const fs::path& whole) {
  std::ifstream in(whole, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove_all(file);
  if (damage.how == Damage::Folder) {
    fs::create_directories(file);
    return;
  }
  std::string damaged;
  if (damage.how == Damage::CutShort) damaged = bytes.substr(0, bytes.size() / 3);
  if (damage.how == Damage::Utf16) {
    damaged = "\xFF\xFE";
    for (char c : bytes) damaged += {c, '\0'};
  }
  std::ofstream(file, std::ios::binary) << damaged;
}

class DamagedCourseTest : public CourseRunTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCourseTest, ShowsItsMessage) {
  const Damage& damage = GetParam();
  const fs::path file = program / damage.file;
  // The index comes from the content root into the cache of the program
  // folder: a damaged copy there is what the program reads.
  const fs::path index = fs::path(VELORA_E2E_COURSE) / "content" / "m1" / "Engindex.s";
  Apply(damage, file, fs::exists(file) ? file : index);
  QString box;
  Walk walk;
  walk.then("start", [this] { run->start(); });
  if (*damage.message) {
    walk.waitFor("message", messageBoxClosed(box)).waitFor("ended", [this] {
      return run->ended();
    });
  } else {
    walk.waitFor("title movie",
                 run->pageHolds("Form4", "Flash1", "document.querySelector('#cmd-open')"))
        .then("open", run->click("Form4", "Flash1", "#cmd-open"))
        .waitFor("index window", run->isShown("Form3"))
        .waitFor("title hidden", [this] { return !run->shown("Form4"); });
  }
  ASSERT_EQ(walk.run(), "");
  if (*damage.message) {
    EXPECT_EQ(box.toStdString(), damage.message);
  } else {
    EXPECT_FALSE(run->ended());
    EXPECT_TRUE(box.isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCourseTest,
    ::testing::Values(
        Damage{"SettingsCutShort", "Data/Vek.ini", Damage::CutShort,
               "Please reinstall the program"},
        Damage{"SettingsEmpty", "Data/Vek.ini", Damage::Empty, "Please reinstall the program"},
        Damage{"SettingsInUtf16", "Data/Vek.ini", Damage::Utf16, "Please reinstall the program"},
        Damage{"SettingsAFolder", "Data/Vek.ini", Damage::Folder, "Please reinstall the program"},
        Damage{"IndexCutShort", "m1/Engindex.s", Damage::CutShort, ""},
        Damage{"IndexAFolder", "m1/Engindex.s", Damage::Folder, ""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace velora::platform::qt
