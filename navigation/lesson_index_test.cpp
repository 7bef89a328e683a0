#include "navigation/lesson_index.h"

#include <gtest/gtest.h>

#include "content/container.h"
#include "navigation/main_window.h"
#include "shaping/shaping.h"
#include "shell/product_texts.h"
#include "testing/test_program.h"

namespace velora {
namespace {

struct IndexTest : ::testing::Test {
  testing::TestProgram program;
  VeloraApp& app = program.makeApp();

  void prepare(int level) {
    app.state.AppFolder = program.folder + "\\";
    app.state.CourseLevel = level;
    app.state.ContentRoot = program.folder + "\\cd";
    app.state.ContentSeparator = "\\";
    app.state.RealModeFlag = true;
    app.state.LanguageFolder = "Eng";
    app.state.CacheRoot = program.folder;
    app.state.ContentRootLength = static_cast<int32_t>(app.state.ContentRoot.size());
  }
};

TEST_F(IndexTest, LevelFiveLooksInItsOwnFoldersAndKeepsTheDesignCaption) {
  program.write("cd/m5/Engindex.s", content::MakeContainer("<html>level five</html>"));
  program.write("m5/.keep", "");
  program.write("m1/.keep", "");
  program.write("Data/L5/4.inf", "/m5/p1.htm 1\r\n");
  prepare(5);
  Form3& index = app.window<Form3>();
  EXPECT_EQ(index.Label4.caption(), shaping::ShapeForFont(texts::kLevelDesign));
  EXPECT_EQ(program.headless.files.readAll(app.state.WorkingPagePath).value_or(""),
            "<html>level five</html>");
  index.ReadLessonList("ls4");
  EXPECT_EQ(app.state.LessonCount, 1);
  EXPECT_EQ(app.state.LessonPages[1], program.folder + "\\cd/m5/p1.htm");
}

TEST_F(IndexTest, TheFirstFourLevelsHaveTheirNames) {
  for (int level = 1; level <= 4; ++level) {
    prepare(level);
    Form3& index = app.window<Form3>();
    EXPECT_EQ(index.Label4.caption(), shaping::ShapeForFont(texts::kLevelNames[level])) << level;
    app.unload(WindowId::Form3);
    program.headless.toolkit.doEvents();
  }
}

TEST_F(IndexTest, LessonLinesThatLeaveTheContentRootAreNoPages) {
  // The root is joined as a folder: "_sibling" is a folder inside it, not the
  // root's sibling "cd_sibling"; "@host:port" stays a path on the same host.
  program.write("Data/L1/2.inf",
                "/m1/p1.htm 1\r\n_sibling\\p2.htm 2\r\n/../x.htm 1\r\nm1\\..\\..\\x.htm 1\r\n"
                "C:\\x.htm 1\r\n/m1/c:x.htm 1\r\n@127.0.0.1:19300/x.htm 1\r\nm1/p3.htm 2\r\n");
  prepare(1);
  program.write("cd/m1/Engindex.s", content::MakeContainer("<html>index</html>"));
  Form3& index = app.window<Form3>();
  index.ReadLessonList("ls2");
  EXPECT_EQ(app.state.LessonCount, 3);
  EXPECT_EQ(app.state.LessonPages[1], program.folder + "\\cd/m1/p1.htm");
  EXPECT_EQ(app.state.LessonPages[2], program.folder + "\\cd/_sibling\\p2.htm");
  EXPECT_EQ(app.state.LessonPages[3], program.folder + "\\cd/m1/p3.htm");
  EXPECT_EQ(app.state.PageLayouts[3], 2);
}

TEST_F(IndexTest, BackWithoutAPageToShowKeepsTheIndexInFront) {
  // A choice of a lesson whose list is missing shows no page; Command1 then
  // appears, and clicking it must not hide the only usable window.
  program.write("cd/m1/Engindex.s", content::MakeContainer("<html>index</html>"));
  program.write("m1/.keep", "");
  prepare(1);
  Form3& index = app.window<Form3>();
  index.show();
  index.ReadLessonList("ls7");
  ASSERT_TRUE(index.Command1.visible());
  ASSERT_EQ(app.state.LessonCount, 0);
  index.Command1.Click();
  EXPECT_TRUE(index.visible());
  EXPECT_FALSE(app.window<Form1>().enabled());

  // Once a list is read, Command1 goes back to its page and hides the index.
  program.write("Data/L1/7.inf", "/m1/p1.htm 1\r\n");
  program.write("cd/m1/p1.s", content::MakeContainer("<html>page</html>"));
  index.ReadLessonList("ls7");
  app.state.CurrentLesson = 1;
  index.Command1.Click();
  EXPECT_FALSE(index.visible());
  EXPECT_TRUE(app.window<Form1>().visible());
}

}  // namespace
}  // namespace velora
