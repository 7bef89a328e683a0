/*
 * The tests write the session state directly, call Form1's page methods on a headless toolkit and
 * then read back the controls and the state. They cover the lesson bar's colours, the writing text
 * carried between pages, the two page layouts, the titles, the window icon and the blinking
 * number. The last one reads a lesson list through Form3 and checks what it leaves for the bar and
 * the layouts.
 */
#include <gtest/gtest.h>

#include "navigation/lesson_index.h"
#include "navigation/main_window.h"
#include "shaping/shaping.h"
#include "testing/test_program.h"

namespace velora {
namespace {

// Member order matters, since the application comes from program and the form from app. GoogleTest
// builds a new fixture for each test, so no state carries over.
struct PagesTest : ::testing::Test {
  testing::TestProgram program;
  VeloraApp& app = program.makeApp();
  Form1& form = app.window<Form1>();
};

// ShowLessonBar looks for a q in the whole lower-cased path, so the drive letter marks both pages.
// OpenLessonPage looks at the file name alone, and p1.htm has none.
TEST_F(PagesTest, AContentRootWithAQMarksEveryPageOfTheBar) {
  app.state.LessonCount = 2;
  app.state.LessonPages[1] = "Q:\\course/m1/p1.htm";
  app.state.LessonPages[2] = "Q:\\course/m1/p2.htm";
  app.state.CurrentLesson = 1;
  form.ShowLessonBar();
  EXPECT_EQ(form.lblLesson[2]->backColour(), 0xFFFFFFu);
  EXPECT_EQ(form.lblLesson[2]->foreColour(), 0x000000u);
  EXPECT_EQ(form.lblLesson[1]->backColour(), 0x0000FFu);
  // The page's own name decides whether it is a marked page.
  form.OpenLessonPage();
  EXPECT_TRUE(app.state.UnmarkedPage);
}

TEST_F(PagesTest, TheWordFollowsThePageOpened) {
  // A marked page keeps the word of the unmarked page before it (its panel
  // writes that word again); an unmarked page starts without a word.
  app.state.LessonCount = 3;
  app.state.LessonPages[1] = "C:\\course/m1/p1.htm";
  app.state.LessonPages[2] = "C:\\course/m1/q2.htm";
  app.state.LessonPages[3] = "C:\\course/m1/p3.htm";
  app.state.CurrentLesson = 1;
  form.OpenLessonPage();
  app.state.CurrentWritingText = "word";  // a link of page 1 was written
  app.state.CurrentLesson = 2;
  form.OpenLessonPage();
  ASSERT_FALSE(app.state.UnmarkedPage);
  EXPECT_EQ(app.state.CurrentWritingText, "word");
  app.state.CurrentLesson = 3;
  form.OpenLessonPage();
  // Page 2 left UnmarkedPage false, so opening the unmarked page 3 takes the branch that empties
  // the word.
  EXPECT_EQ(app.state.CurrentWritingText, "");
}

TEST_F(PagesTest, EveryLayoutButOneIsThePanelLayout) {
  struct Case {
    int layout;
    bool panel;
  } cases[] = {{1, false}, {0, true}, {2, true}, {7, true}, {-1, true}};
  // Only 1 selects the wide layout; 0, 7 and -1 show that unknown values fall back to the panel.
  for (const Case& c : cases) {
    form.ApplyPageLayout(c.layout);
    EXPECT_EQ(form.Image2.visible(), c.panel) << c.layout;
    EXPECT_EQ(form.Image3.visible(), !c.panel) << c.layout;
    EXPECT_EQ(form.P5.visible(), c.panel) << c.layout;
    EXPECT_EQ(form.Command2.visible(), !c.panel) << c.layout;
    EXPECT_EQ(form.WB1.left(), c.panel ? 35 : 72) << c.layout;
    EXPECT_TRUE(form.WB1.visible());
  }
}

TEST_F(PagesTest, LessonTitlesOutsideTheTablesAreEmpty) {
  // The two captions have separate bounds: lesson 40 has an English title but no ordinal, while 23
  // has an ordinal and no title.
  app.state.LessonTitles[40] = "Forty";
  struct Case {
    int lesson;
    const char* keys;
    const char* english;
  } cases[] = {{23, "hg]vs hgehge ,hguav,k", ""},
               {24, "hg]vs ", ""},
               {40, "hg]vs ", "Forty"},
               {41, "hg]vs ", ""},
               {0, "hg]vs ", ""},
               {-3, "hg]vs ", ""}};
  for (const Case& c : cases) {
    form.SetLessonTitle(c.lesson);
    EXPECT_EQ(form.lblTitle.caption(), shaping::ShapeForFont(c.keys)) << c.lesson;
    EXPECT_EQ(form.lblTitleEnglish.caption(), c.english) << c.lesson;
  }
}

TEST(Form1IconTest, TheMainWindowTakesTheProductIconFromTheDataFolder) {
  testing::TestProgram program;
  VeloraApp& app = program.makeApp();
  // The folder must be set before the form is first requested, because Load builds the icon path
  // from it. The fixture creates its form too early for that.
  app.state.AppFolder = program.folder + "\\";
  EXPECT_EQ(app.window<Form1>().icon(), program.folder + "\\Data\\icon.png");
}

TEST_F(PagesTest, TheBlinkingMarkerDoesNothingWithoutACurrentPage) {
  app.state.CurrentLesson = 0;
  // One Timer2 interval passes, enough for a single blink, which would turn a number yellow,
  // 0x00FFFF.
  program.headless.toolkit.advance(1200);
  for (int i = 1; i <= Form1::kLessonBarSize; ++i)
    EXPECT_NE(form.lblLesson[i]->backColour(), 0x00FFFFu);
}

TEST_F(PagesTest, ALessonListKeepsTwentyNinePagesAndReadsOtherLayoutsAsPanels) {
  std::string list;
  for (int i = 1; i <= 31; ++i)
    list += "/m1/p" + std::to_string(i) + ".htm " + (i == 2 ? "x" : "1") + "\r\n";
  program.write("Data/L1/3.inf", list);
  app.state.AppFolder = program.folder + "\\";
  app.state.CourseLevel = 1;
  app.state.ContentRoot = "C:\\cd";
  app.window<Form3>().ReadLessonList("ls3");
  EXPECT_EQ(app.state.LessonCount, 29);
  EXPECT_EQ(app.state.LessonPages[29], "C:\\cd/m1/p29.htm");
  EXPECT_EQ(app.state.PageLayouts[2], 0);
  EXPECT_EQ(app.state.PageLayouts[1], 1);
}

}  // namespace
}  // namespace velora
