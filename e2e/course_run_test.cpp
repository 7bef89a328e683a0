// End to end: the learner's walks through the demo course.
#include "e2e/course_run.h"

#include <QWebEngineView>

#include "platform/qt/canvas/qt_canvas_surface.h"

namespace velora::platform::qt {
namespace {

using driver::Walk;

TEST_F(CourseRunTest, TheTitleOpensTheIndexThroughTheMoviesOwnButton) {
  Walk walk;
  toIndex(walk).waitFor("title hidden", [this] { return !run->shown("Form4"); });
  ASSERT_EQ(walk.run(), "");
  EXPECT_TRUE(run->shown("Form3"));
  EXPECT_EQ(run->desktop().settings().getSetting("vek\\Scriptorium", "Verb", "Visible"), "False");
}

TEST_F(CourseRunTest, ALessonLinkInTheIndexOpensItsFirstPage) {
  Walk walk;
  toLesson(walk);
  ASSERT_EQ(walk.run(), "");
  EXPECT_EQ(run->app().state.CurrentLesson, 1);
  EXPECT_FALSE(run->shown("Form3"));
  EXPECT_TRUE(form1().lblLesson[1]->visible());
  EXPECT_EQ(form1().lblStatus.caption(), "");
}

TEST_F(CourseRunTest, AWordLinkOnAnUnmarkedPageWritesWithThePen) {
  Walk walk;
  int first = 0;
  toWords(walk)
      .then("a word", run->click("Form1", "WB1", "a[href=\"bab\"]"))
      .waitFor("first ink", inked("Form1", 1))
      .then("count", [&] { first = ink("Form1"); })
      .waitFor("more ink", [&] { return ink("Form1") > first + 200; });
  ASSERT_EQ(walk.run(), "");
  EXPECT_TRUE(run->app().state.UnmarkedPage);
  EXPECT_FALSE(run->app().state.CurrentWritingText.empty());
}

TEST_F(CourseRunTest, NextAndPreviousPage) {
  Walk walk;
  int afterNext = 0;
  toWords(walk)
      .then("note", [&] { afterNext = run->app().state.CurrentLesson; })
      .pause(600)  // the toolbar's guard
      .then("previous", toolbar("right"))
      .waitFor("first page again", pageHas("Form1", ".letter a"));
  ASSERT_EQ(walk.run(), "");
  EXPECT_EQ(afterNext, 2);
  EXPECT_EQ(run->app().state.CurrentLesson, 1);
}

TEST_F(CourseRunTest, AMarkedPagesCardTurnsOverWithItsKey) {
  Walk walk;
  QImage before;
  auto keyShown = [this] {
    QWidget* key = QtToolkit::widgetOf(form1().Command3);
    return key && key->isVisible();
  };
  auto board = [this] { return dynamic_cast<QtCanvasSurface*>(form1().P2.surface())->image(); };
  toWords(walk)
      .pause(600)
      .then("marked page", toolbar("left"))
      .waitFor("cards", pageHas("Form1", "a[href=\"+e1a\"]"))
      .then("a card", run->click("Form1", "WB1", "a[href=\"+e1a\"]"))
      .waitFor("card and key", keyShown)
      .pause(300)
      .then("front", [&] { before = board(); })
      .then("key", driver::ClickButton(*run, "Form1", "Command3"))
      .waitFor("back", [&] { return board() != before; });
  ASSERT_EQ(walk.run(), "");
  EXPECT_FALSE(run->app().state.UnmarkedPage);
  EXPECT_TRUE(form1().P5.visible());
}

TEST_F(CourseRunTest, PrintRaisesThePrintRequestOfTheHiddenBrowser) {
  const fs::path pdf = temp.path() / "page.pdf";
  QWidget* printedBy = nullptr;
  bool printed = false;
  run->desktop().toolkit().setPrintHandler([&](QWebEngineView& view) {
    printedBy = &view;
    QObject::connect(
        view.page(), &QWebEnginePage::pdfPrintingFinished, view.page(),
        [&](const QString&, bool ok) { printed = ok; }, Qt::SingleShotConnection);
    view.page()->printToPdf(QString::fromStdString(pdf.string()));
  });
  Walk walk;
  toWords(walk).pause(600).then("print", toolbar("print")).waitFor("printed", [&] {
    return printed;
  });
  ASSERT_EQ(walk.run(), "");
  EXPECT_EQ(printedBy, QtToolkit::webViewOf(form1().WB5));
  EXPECT_EQ(velora::testing::HostText(pdf).substr(0, 5), "%PDF-");
}

TEST_F(CourseRunTest, TheLetterPopUpWritesTheLetterClicked) {
  Walk walk;
  toLetterClicked(walk)
      .waitFor("written", inked("Form2", 500))
      .waitFor("letter movie", run->pageHolds("Form2", "SF1", "location.href.endsWith('/2.Dll')"))
      .then("close box", driver::ClickButton(*run, "Form2", "Commd1"))
      .waitFor("closed", [this] { return !run->window("Form2"); });
  ASSERT_EQ(walk.run(), "");
  EXPECT_TRUE(run->shown("Form1"));
}

// A letter chosen in the letter pop-up leaves the lesson window as it was:
// the card on the board, the word on the blackboard and the panel shown.
TEST_F(CourseRunTest, TheCardAndTheBlackboardStayAsTheyWereWhenTheLetterPopUpCloses) {
  auto image = [this](PictureBox& box) {
    return dynamic_cast<QtCanvasSurface*>(box.surface())->image();
  };
  QImage board, blackboard;
  Walk walk;
  toWords(walk)
      .pause(600)
      .then("marked page", toolbar("left"))
      .waitFor("cards", pageHas("Form1", "a[href=\"-+-e1c\"]"))
      .then("underline card", run->click("Form1", "WB1", "a[href=\"-+-e1c\"]"))
      .waitFor("card written", inked("Form1", 200))
      .pause(300)
      .then("before",
            [&] {
              board = image(form1().P2);
              blackboard = image(form1().Picture1);
            })
      .waitFor("the toolbar's guard", [this] { return !form1().Timer5.isEnabled(); })
      .then("letters", toolbar("menu"))
      .waitFor("pop-up", run->isShown("Form2"))
      .waitFor("alphabet", pageHas("Form2", "a[href=\"2\"]"))
      .then("ba", run->click("Form2", "WB1", "a[href=\"2\"]"))
      .waitFor("written", inked("Form2", 500))
      .then("close box", driver::ClickButton(*run, "Form2", "Commd1"))
      .waitFor("closed", [this] { return !run->window("Form2"); })
      .pause(300);
  ASSERT_EQ(walk.run(), "");
  EXPECT_TRUE(form1().P5.visible());
  EXPECT_TRUE(image(form1().P2) == board) << "the card board";
  EXPECT_TRUE(image(form1().Picture1) == blackboard) << "the blackboard";
}

TEST_F(CourseRunTest, AWordShowsItsTranslationAndPictureAndPlaysItsSound) {
  Walk walk;
  toWords(walk)
      .then("door", run->click("Form1", "WB1", "a[href=\"bab\"]"))
      .waitFor("translation", run->isShown("Form5"))
      .waitFor("picture", run->isShown("Form6"));
  ASSERT_EQ(walk.run(), "");
  const Control* text = run->control("Form5", "Label1");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->caption(), "door");
  EXPECT_NE(run->control("Form6", "Image1")->picture().find("bab"), std::string::npos);
  const std::string sound = form1().mp1.fileName();
  EXPECT_EQ(sound.substr(sound.size() - 8), "\\bab.wav");
}

TEST_F(CourseRunTest, ThePagePanelOpensAndClosesTheSpeakingWindow) {
  Walk walk;
  toSpeakingWindow(walk)
      .waitFor("assistant", run->pageHolds("frmNew", "ShockwaveFlash1",
                                           "document.querySelector('[data-command=\"rec\"]')"))
      .waitFor("written large", inked("frmNew", 900))
      .then("close", panel("ope"))
      .waitFor("closed", [this] { return !run->window("frmNew"); });
  ASSERT_EQ(walk.run(), "");
}

TEST_F(CourseRunTest, TheCloseCommandHidesEverythingThenEndsTheProgram) {
  Walk walk;
  toWords(walk)
      .pause(600)
      .then("close", toolbar("close"))
      .waitFor("all hidden, not yet ended",
               [this] {
                 return !run->shown("Form1") && !run->shown("Form3") && !run->shown("Form4") &&
                        !run->ended();
               })
      .waitFor("ended", [this] { return run->ended(); });
  ASSERT_EQ(walk.run(), "");
  EXPECT_EQ(run->desktop().settings().getSetting("vek\\Scriptorium", "Verb", "Nothing"), "True");
  EXPECT_FALSE(fs::exists(program / "m1" / "c.htm"));
  for (const char* name : {"Form1", "Form3", "Form4", "frmNew", "Form5"})
    EXPECT_EQ(run->window(name), nullptr) << name;
}

}  // namespace
}  // namespace velora::platform::qt
