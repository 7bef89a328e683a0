// What a damaged course shows: an index or page that gives no page becomes
// the failure page, saying why; a lesson list that cannot be used is told in
// a message and leaves the list read before in place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "content/container.h"
#include "navigation/lesson_index.h"
#include "navigation/main_window.h"
#include "testing/test_program.h"

namespace velora {
namespace {

// Little-endian UTF-16 with its byte order mark, made by putting a zero after each byte: "ab"
// becomes FF FE 61 00 62 00. This holds for plain ASCII; other bytes are widened just the same.
std::string Utf16(std::string_view bytes) {
  std::string text = "\xFF\xFE";
  for (char c : bytes) text += {c, '\0'};
  return text;
}

const std::string kPage = "<html><body>" + std::string(2000, 'p') + "</body></html>";

// A program with its content under cd and its cache in the program folder itself: cd/m1/x is the
// content copy of a file and m1/x the cached one. Level 1 and the language folder "Eng" together
// make the index file m1/Engindex.s.
struct DamagedContentTest : ::testing::Test {
  testing::TestProgram program;
  VeloraApp& app = program.makeApp();

  DamagedContentTest() {
    SessionState& state = app.state;
    state.AppFolder = program.folder + "\\";
    state.CourseLevel = 1;
    state.ContentRoot = program.folder + "\\cd";
    state.ContentSeparator = "\\";
    state.RealModeFlag = true;
    state.LanguageFolder = "Eng";
    state.CacheRoot = program.folder;
    // Has to agree with ContentRoot, so it is taken from the string after that is set.
    state.ContentRootLength = static_cast<int32_t>(state.ContentRoot.size());
    // Writing a placeholder makes the folder m1 exist in the cache.
    program.write("m1/.keep", "");
  }

  // Reads whichever file WorkingPagePath names at the time of the call. With no such file the
  // result is empty, so the searches for expected text fail as ordinary test failures.
  std::string workingPage() {
    return program.headless.files.readAll(app.state.WorkingPagePath).value_or("");
  }
};

// Each damage of the content copy (the copy route brings it into the cache as
// it is), or of the cached copy itself; the heading and reason the page says.
struct Damage {
  const char* name;
  bool cachedCopyAFolder;
  std::string bytes;  // of the content file; none with the folder
  const char* heading;
  const char* reason;
};

// The two cuts keep the first 40 and the first 8 bytes of a sound container and expect the same
// reason. UTF-16 and plain HTML share another, since both hold a whole page in a form that is not
// the container's.
const Damage kDamages[] = {
    {"cut short", false, content::MakeContainer(kPage).substr(0, 40), "This page cannot be shown",
     "the file is damaged or cut short"},
    {"header only", false, content::MakeContainer(kPage).substr(0, 8), "This page cannot be shown",
     "the file is damaged or cut short"},
    {"empty", false, "", "This page cannot be shown", "the file is empty"},
    {"in UTF-16", false, Utf16(content::MakeContainer(kPage)), "This page cannot be shown",
     "the file is not a lesson page (it may have been saved in another form)"},
    {"plain HTML", false, kPage, "This page cannot be shown",
     "the file is not a lesson page (it may have been saved in another form)"},
    {"a folder", true, "", "This page cannot be shown",
     "there is a folder where the file should be"},
};

// Puts the damage in place for one file, given relative to the content root with forward slashes,
// such as "m1/p1.s".
void Damaged(testing::TestProgram& program, const std::string& file, const Damage& damage) {
  if (damage.cachedCopyAFolder) {
    // The content copy is sound here, so the folder standing at the cached path is the only thing
    // wrong.
    program.write("cd/" + file, content::MakeContainer(kPage));
    std::filesystem::create_directories(
        *program.headless.files.toHost(program.folder + "\\" + file));
  } else {
    program.write("cd/" + file, damage.bytes);
  }
}

// Heading and reason are looked for together with their tags, so the same words in the detail line
// would not satisfy the check. The file name is searched for as it is, so it must hold no
// character that the page escapes.
void ExpectFailurePage(const std::string& page, const Damage& damage, const std::string& file) {
  EXPECT_NE(page.find(std::string("<h1>") + damage.heading + "</h1>"), std::string::npos)
      << damage.name << "\n"
      << page;
  EXPECT_NE(page.find(std::string("<b class=\"reason\">") + damage.reason + "</b>"),
            std::string::npos)
      << damage.name;
  EXPECT_NE(page.find(file), std::string::npos) << damage.name;
}

TEST_F(DamagedContentTest, ADamagedIndexShowsTheFailurePage) {
  for (const Damage& damage : kDamages) {
    Damaged(program, "m1/Engindex.s", damage);
    // Opening the window runs its Load, which unpacks the index into the working page; nothing
    // more is needed to get the failure page.
    app.window<Form3>();
    const std::string cached = program.folder + "\\m1\\Engindex.s";
    ExpectFailurePage(workingPage(), damage, cached);
    // Stops the test here if nothing was reported, because back() on an empty list is undefined.
    ASSERT_FALSE(program.headless.toolkit.diagnostics().empty());
    EXPECT_TRUE(program.headless.toolkit.diagnostics().back().starts_with(
        "damaged content: " + cached + ": "))
        << damage.name;
    // The window has to go, so that the next pass creates it anew and runs Load again.
    app.unload(WindowId::Form3);
    program.headless.toolkit.doEvents();
    // Otherwise the next damage would meet this one's cached copy. remove_all takes away a file
    // and a folder alike.
    std::filesystem::remove_all(*program.headless.files.toHost(cached));
  }
}

TEST_F(DamagedContentTest, ADamagedPageShowsTheFailurePageInTheMainWindow) {
  // The index is sound in this test, so the failure page found later can only come from the lesson
  // page.
  program.write("cd/m1/Engindex.s", content::MakeContainer("<html>index</html>"));
  app.window<Form3>();
  Form1& main = app.window<Form1>();
  app.state.LessonCount = 1;
  // Pages are numbered from 1. The list names p1.htm, while the file read for it is p1.s.
  app.state.LessonPages[1] = app.state.ContentRoot + "/m1/p1.htm";
  for (const Damage& damage : kDamages) {
    Damaged(program, "m1/p1.s", damage);
    // Set in each pass, so that page 1 is opened whatever the call before left here.
    app.state.CurrentLesson = 1;
    // The failure page counts as a page shown, so the result is true; Form3 hides itself on that
    // result when Command1 is clicked.
    EXPECT_TRUE(main.OpenLessonPage()) << damage.name;
    ExpectFailurePage(workingPage(), damage, program.folder + "\\m1\\p1.s");
    EXPECT_EQ(main.LinkList.LinkCount, 0) << damage.name;
    std::filesystem::remove_all(*program.headless.files.toHost(program.folder + "\\m1\\p1.s"));
  }
}

// Nothing cached and nothing to copy: the failed retrieval is the reason;
// with retrieval off, the file is simply not there.
TEST_F(DamagedContentTest, AMissingIndexSaysWhy) {
  app.window<Form3>();
  EXPECT_NE(workingPage().find("<h1>This page could not be fetched</h1>"), std::string::npos);
  EXPECT_NE(workingPage().find("the file could not be fetched"), std::string::npos);
  app.unload(WindowId::Form3);
  program.headless.toolkit.doEvents();
  // The same missing file now gives the other heading: nothing was tried, so nothing failed to be
  // fetched.
  app.state.NoDownloadFlag = true;
  app.window<Form3>();
  EXPECT_NE(workingPage().find("<h1>This page cannot be shown</h1>"), std::string::npos);
  EXPECT_NE(workingPage().find("the file is not there"), std::string::npos);
}

TEST_F(DamagedContentTest, TheReasonIsInTheExplanationLanguage) {
  // The accented letters are single bytes. The literal is broken before the last "e" because a hex
  // escape takes in all hex digits that follow it, and "e" is one.
  program.write("Data/Fra.inf",
                "[Retrieval]\r\nDamagedHeading=Cette page ne peut pas \xEAtre affich\xE9"
                "e\r\nEmpty=le fichier est vide\r\n");
  app.state.LanguageFolder = "Fra";
  // An empty content file, to bring up the translated Empty text.
  program.write("cd/m1/Fraindex.s", "");
  app.window<Form3>();
  EXPECT_NE(workingPage().find("<h1>Cette page ne peut pas \xEAtre affich\xE9"
                               "e</h1>"),
            std::string::npos);
  EXPECT_NE(workingPage().find("<b class=\"reason\">le fichier est vide</b>"), std::string::npos);
}

TEST_F(DamagedContentTest, ADamagedLessonListIsToldAndNotRead) {
  program.write("cd/m1/Engindex.s", content::MakeContainer("<html>index</html>"));
  // Each line is 14 bytes with its line break, so the cut at 20 below leaves the first line whole
  // and "/m1/p2" of the second.
  const std::string good = "/m1/p1.htm 1\r\n/m1/p2.htm 2\r\n";
  const std::string reinstall = ". Please reinstall the program.";
  // A line counts as whole once its closing digit is there: a list ending in "p2.htm " is cut
  // short, one ending in "p2.htm 2" is read even without a line break. In the NUL case \000 is one
  // byte and the 2 after it a plain character, which makes 29 bytes; the length is passed because
  // a C string would end at the NUL.
  struct Case {
    const char* name;
    std::string text;  // "/" makes the list a folder
    std::string message;
    int32_t pages;  // the list read; 1 when the list before stays
  } cases[] = {
      {"a folder", "/", "there is a folder where the file should be", 1},
      {"empty", "", "the file is empty", 1},
      {"blank lines only", "  \r\n\r\n   ", "the file is empty", 1},
      {"in UTF-16", Utf16(good), "the file is not plain text (it may have been saved as Unicode)",
       1},
      {"a NUL inside", std::string("/m1/p1.htm 1\r\n/m1/p\0002.htm 2\r\n", 29),
       "the file is not plain text (it may have been saved as Unicode)", 1},
      {"cut in a line", good.substr(0, 20), "the file is damaged or cut short", 1},
      {"cut before the digit", "/m1/p1.htm 1\r\n/m1/p2.htm ", "the file is damaged or cut short",
       1},
      {"whole, no last line break", "/m1/p1.htm 1\r\n/m1/p2.htm 2", "", 2},
      {"whole, padded", "  /m1/p1.htm 1  \r\n\r\n/m1/p2.htm 2   \r\n  ", "", 2},
  };
  Form3& index = app.window<Form3>();
  program.write("Data/L1/1.inf", "/m1/before.htm 1\r\n");
  for (Case& c : cases) {
    // Every case starts from lesson 1's list with its single page, so a LessonCount still at 1
    // afterwards shows that the bad list replaced nothing.
    index.ReadLessonList("ls1");
    ASSERT_EQ(app.state.LessonCount, 1);
    ASSERT_EQ(app.state.LessonPages[1], app.state.ContentRoot + "/m1/before.htm");
    const std::filesystem::path list =
        *program.headless.files.toHost(program.folder + "\\Data\\L1\\4.inf");
    // The case before may have left a folder at this path, where a file could not be written.
    std::filesystem::remove_all(list);
    if (c.text == "/") std::filesystem::create_directories(list);
    else program.write("Data/L1/4.inf", c.text);
    // Counted before the call, so that exactly one new message, or none, can be shown.
    const size_t boxes = program.headless.toolkit.boxes().size();
    index.ReadLessonList("ls4");
    if (c.message.empty()) {
      EXPECT_EQ(program.headless.toolkit.boxes().size(), boxes) << c.name;
    } else {
      ASSERT_EQ(program.headless.toolkit.boxes().size(), boxes + 1) << c.name;
      EXPECT_EQ(program.headless.toolkit.boxes().back().text,
                "The list of pages of lesson 4 cannot be used: " + c.message + reinstall)
          << c.name;
    }
    EXPECT_EQ(app.state.LessonCount, c.pages) << c.name;
    EXPECT_TRUE(index.Command1.visible()) << c.name;
  }
  if (geteuid() == 0) return;  // root reads every file
  // Lesson 1's file was read without trouble in the loop, so the permissions are the only change.
  std::filesystem::permissions(*program.headless.files.toHost(program.folder + "\\Data\\L1\\1.inf"),
                               std::filesystem::perms::none);
  index.ReadLessonList("ls1");
  EXPECT_EQ(program.headless.toolkit.boxes().back().text,
            "The list of pages of lesson 1 cannot be used: the file cannot be read" + reinstall);
}

}  // namespace
}  // namespace velora
