// End to end: what a damaged course shows, for each damage of each file the
// learner's way meets. The program's own settings file damaged asks for a
// reinstall and the program ends; a damaged lesson index or page (content, in
// the cache the program reads it from) shows the failure page with its
// reason; a damaged lesson list (the program's own) says so in a message and
// the index stays in front.
#include <QString>
#include <QWebEngineScript>
#include <fstream>
#include <memory>

#include "e2e/course_run.h"

namespace velora::platform::qt {
namespace {

using driver::Walk;

enum class Kind { Settings, Index, Page, LessonList };
enum class How { CutShort, Empty, Utf16, Folder };

struct Damage {
  const char* name;
  Kind kind;
  How how;
  const char* message;  // the box's text, or the failure page's reason
};

std::ostream& operator<<(std::ostream& out, const Damage& damage) { return out << damage.name; }

// The damaged file in the program folder, and where its whole bytes are.
struct Place {
  const char* file;
  const char* whole;  // under the demo course; "" for the program's own copy
};

Place PlaceOf(Kind kind) {
  switch (kind) {
    case Kind::Settings:
      return {"Data/Vek.ini", ""};
    case Kind::Index:
      return {"m1/Engindex.s", "content/m1/Engindex.s"};
    case Kind::Page:
      return {"m1/l1p1.s", "content/m1/l1p1.s"};
    case Kind::LessonList:
      break;
  }
  return {"Data/L1/1.inf", ""};
}

void Apply(How how, const fs::path& file, const fs::path& whole) {
  std::ifstream in(whole, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty()) << whole;
  fs::remove_all(file);
  if (how == How::Folder) {
    fs::create_directories(file);
    return;
  }
  std::string damaged;
  if (how == How::CutShort) damaged = bytes.substr(0, bytes.size() / 3);
  if (how == How::Utf16) {
    damaged = "\xFF\xFE";
    for (char c : bytes) damaged += {c, '\0'};
  }
  std::ofstream(file, std::ios::binary) << damaged;
}

// A check that holds once the browser shows the failure page; its heading and
// reason, as the page shows them, go to said.
Walk::Check FailurePageSays(driver::DesktopRun& run, const std::string& window, QString& said) {
  auto asked = std::make_shared<bool>(false);
  return [&run, window, &said, asked] {
    QWebEnginePage* page = run.page(window, "WB1");
    if (!page || !said.isEmpty()) return !said.isEmpty();
    if (*asked) return false;
    *asked = true;
    page->runJavaScript(
        "document.readyState === 'complete' && document.querySelector('.reason') ?"
        " document.querySelector('h1').textContent + ' / ' +"
        " document.querySelector('.reason').textContent : ''",
        QWebEngineScript::ApplicationWorld, [&said, asked](const QVariant& value) {
          said = value.toString();
          *asked = false;
        });
    return false;
  };
}

class DamagedCourseTest : public CourseRunTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCourseTest, ShowsItsMessage) {
  const Damage& damage = GetParam();
  const Place place = PlaceOf(damage.kind);
  const fs::path file = program / place.file;
  Apply(damage.how, file, *place.whole ? fs::path(VELORA_E2E_COURSE) / place.whole : file);
  QString box, page;
  Walk walk;
  switch (damage.kind) {
    case Kind::Settings:
      walk.then("start", [this] { run->start(); })
          .waitFor("message", messageBoxClosed(box))
          .waitFor("ended", [this] { return run->ended(); });
      break;
    case Kind::Index:
      driver::ToTitleScreen(*run, walk)
          .then("open", run->click("Form4", "Flash1", "#cmd-open"))
          .waitFor("index shown", run->isShown("Form3"))
          .waitFor("failure page", FailurePageSays(*run, "Form3", page));
      break;
    case Kind::Page:
      toIndex(walk)
          .then("lesson 1", run->click("Form3", "WB1", "a[href=\"ls1\"]"))
          .waitFor("main window", run->isShown("Form1"))
          .waitFor("failure page", FailurePageSays(*run, "Form1", page));
      break;
    case Kind::LessonList:
      toIndex(walk)
          .then("lesson 1", run->click("Form3", "WB1", "a[href=\"ls1\"]"))
          .waitFor("message", messageBoxClosed(box))
          .waitFor("back button", [this] {
            Control* back = run->control("Form3", "Command1");
            return back && back->visible();
          });
      break;
  }
  ASSERT_EQ(walk.run(), "");
  switch (damage.kind) {
    case Kind::Settings:
      EXPECT_EQ(box.toStdString(), damage.message);
      break;
    case Kind::Index:
    case Kind::Page:
      EXPECT_EQ(page.toStdString(), std::string("This page cannot be shown / ") + damage.message);
      EXPECT_TRUE(box.isEmpty());
      EXPECT_FALSE(run->ended());
      break;
    case Kind::LessonList:
      EXPECT_EQ(box.toStdString(), std::string("The list of pages of lesson 1 cannot be used: ") +
                                       damage.message + ". Please reinstall the program.");
      // No page to show: the index stays in front, the main window behind it.
      EXPECT_TRUE(run->shown("Form3"));
      EXPECT_FALSE(run->shown("Form1"));
      EXPECT_FALSE(run->ended());
      break;
  }
}

constexpr char kReinstall[] = "Please reinstall the program";
constexpr char kCutShort[] = "the file is damaged or cut short";
constexpr char kEmpty[] = "the file is empty";
constexpr char kFolder[] = "there is a folder where the file should be";
constexpr char kNotAPage[] =
    "the file is not a lesson page (it may have been saved in another form)";
constexpr char kNotText[] = "the file is not plain text (it may have been saved as Unicode)";

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCourseTest,
    ::testing::Values(Damage{"SettingsCutShort", Kind::Settings, How::CutShort, kReinstall},
                      Damage{"SettingsEmpty", Kind::Settings, How::Empty, kReinstall},
                      Damage{"SettingsInUtf16", Kind::Settings, How::Utf16, kReinstall},
                      Damage{"SettingsAFolder", Kind::Settings, How::Folder, kReinstall},
                      Damage{"IndexCutShort", Kind::Index, How::CutShort, kCutShort},
                      Damage{"IndexEmpty", Kind::Index, How::Empty, kEmpty},
                      Damage{"IndexInUtf16", Kind::Index, How::Utf16, kNotAPage},
                      Damage{"IndexAFolder", Kind::Index, How::Folder, kFolder},
                      Damage{"PageCutShort", Kind::Page, How::CutShort, kCutShort},
                      Damage{"PageEmpty", Kind::Page, How::Empty, kEmpty},
                      Damage{"PageInUtf16", Kind::Page, How::Utf16, kNotAPage},
                      Damage{"PageAFolder", Kind::Page, How::Folder, kFolder},
                      Damage{"LessonListCutShort", Kind::LessonList, How::CutShort, kCutShort},
                      Damage{"LessonListEmpty", Kind::LessonList, How::Empty, kEmpty},
                      Damage{"LessonListInUtf16", Kind::LessonList, How::Utf16, kNotText},
                      Damage{"LessonListAFolder", Kind::LessonList, How::Folder, kFolder}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace velora::platform::qt
