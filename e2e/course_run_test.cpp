// End to end: the learner's walks through the demo course.
#include "e2e/course_run.h"

#include <QEvent>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <set>

#include "platform/qt/canvas/qt_canvas_surface.h"
#include "testing/qt_testing.h"

namespace velora::platform::qt {
namespace {

using driver::Walk;

// The widgets a window repaints, by repaint: the paint events between two
// of its update requests (Qt repaints all that is due at an update request).
class RepaintLog : public QObject {
 public:
  // The filter sits on the application, not on the window, because Qt sends paint events to each
  // child widget directly; widgets made after the log are seen too.
  explicit RepaintLog(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~RepaintLog() override { qApp->removeEventFilter(this); }
  // The widgets painted in the last repaint that painted widget; empty
  // until one has.
  std::set<QWidget*> repaintWith(QWidget* widget) const {
    // The search runs from the newest repaint back, past those that left the widget alone: after
    // {A}, {B, marker}, {C}, asking for marker gives {B, marker}.
    for (auto repaint = repaints_.rbegin(); repaint != repaints_.rend(); ++repaint)
      if (repaint->count(widget)) return *repaint;
    // A repaint that is returned holds at least the widget asked for, so an empty set can only
    // mean that it has not been painted yet; callers poll on that.
    return {};
  }
  void clear() { repaints_.clear(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // An event filter runs before the receiver handles the event, so the new set is open by the
    // time the window's handling of the request sends out its paint events.
    if (event->type() == QEvent::UpdateRequest && watched == window_) repaints_.emplace_back();
    auto* widget = qobject_cast<QWidget*>(watched);
    // Paint events that come before the first update request belong to no known repaint and are
    // dropped; this also keeps back() from being called on an empty vector.
    if (event->type() == QEvent::Paint && widget && widget->window() == window_ &&
        !repaints_.empty())
      repaints_.back().insert(widget);
    // Returning true would swallow the event, and the widgets would no longer paint or update.
    return false;
  }

 private:
  QWidget* window_;
  std::vector<std::set<QWidget*>> repaints_;
};

TEST_F(CourseRunTest, TheTitleOpensTheIndexThroughTheMoviesOwnButton) {
  Walk walk;
  toIndex(walk).waitFor("title hidden", [this] { return !run->shown("Form4"); });
  // An empty string means that the walk got through all its steps. The assertion stops the test
  // otherwise, since the state checked below counts only after a finished walk.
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

// The lesson bar's blinking marker repaints its own label, never the
// window's web views (each would be drawn again whole). A movie's frame may
// fall into the same repaint by chance: one of three blinks must be clean.
TEST_F(CourseRunTest, TheBlinkingMarkerRepaintsOnlyItsLabel) {
  Walk walk;
  toLesson(walk);
  ASSERT_EQ(walk.run(), "");
  Form1& form = form1();
  // The labels are indexed by page number, so after the lesson opens at page 1 the marker is
  // lblLesson[1].
  QWidget* marker = QtToolkit::widgetOf(*form.lblLesson[run->app().state.CurrentLesson]);
  ASSERT_NE(marker, nullptr);
  RepaintLog log(marker->window());
  bool clean = false;
  for (int blink = 0; blink < 3 && !clean; ++blink) {
    // Without this the wait below would hold at once on the repaint of the blink before, and that
    // one would be judged again.
    log.clear();
    form.Timer2.raiseTick();
    ASSERT_TRUE(testing::WaitUntil([&] { return !log.repaintWith(marker).empty(); }, 5000));
    clean = true;
    // What gets painted may be a child widget inside a web view, so the climb starts at the
    // painted widget itself and goes up through its parents until there are none.
    for (QWidget* painted : log.repaintWith(marker))
      for (QWidget* web = painted; web; web = web->parentWidget())
        if (qobject_cast<QWebEngineView*>(web)) clean = false;
  }
  EXPECT_TRUE(clean);
}

TEST_F(CourseRunTest, AWordLinkOnAnUnmarkedPageWritesWithThePen) {
  Walk walk;
  // Filled in by a step of the walk, once the first ink is there, and read by the check after it.
  // If 350 is noted, the last wait holds from 551 on, so a pen that stops after its first stroke
  // fails.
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
  // Noted in the middle of the walk, because by its end the page number is back at 1 and the 2
  // could no longer be seen.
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

// A turn between the two layouts (page 1 beside the side panel, page 2
// wide) draws each page's first frame at its own layout's size, whatever
// size the page before it had.
TEST_F(CourseRunTest, EachPagesFirstFrameHasItsLayoutsSize) {
  Walk walk;
  toLesson(walk);
  ASSERT_EQ(walk.run(), "");
  QWebEngineView* view = QtToolkit::webViewOf(form1().WB1);
  ASSERT_NE(view, nullptr);
  QWebEngineScript firstFrame;
  firstFrame.setName("first-frame-size");
  // The script has to run before the page's own content, so that its callback is waiting when the
  // first frame comes. Put in after page 1 has loaded, it acts on the pages loaded from then on,
  // which is why the turns are a second walk.
  firstFrame.setInjectionPoint(QWebEngineScript::DocumentCreation);
  // Script worlds do not share their variables: window.firstFrame can be read only by a check that
  // runs in this same world.
  firstFrame.setWorldId(QWebEngineScript::ApplicationWorld);
  firstFrame.setSourceCode(
      "requestAnimationFrame(function () { window.firstFrame = [innerWidth, innerHeight]; });");
  view->page()->scripts().insert(firstFrame);
  // The first term covers the time before any frame, when the variable is undefined. The recorded
  // size never changes afterwards, so a page first drawn 800 wide and then resized to 600 compares
  // 800 with 600 and the wait cannot hold.
  const QString atItsSize =
      "window.firstFrame && firstFrame[0] === innerWidth && "
      "firstFrame[1] === innerHeight";
  std::vector<QSize> sizes;
  // A size is kept only when the view fills its parent, so sizes begins with the words page's and
  // ends with the first page's.
  auto viewFillsItsPlace = [&] {
    if (view->size() != view->parentWidget()->size()) return false;
    sizes.push_back(view->size());
    return true;
  };
  Walk turns;
  turns
      .pause(600)  // the toolbar's guard
      .then("next", toolbar("left"))
      .waitFor("words page", pageHas("Form1", "a.write"))
      .waitFor("its first frame at its size", run->pageHolds("Form1", "WB1", atItsSize))
      .waitFor("the view at its place's size", viewFillsItsPlace)
      .pause(600)
      .then("previous", toolbar("right"))
      .waitFor("first page", pageHas("Form1", ".letter a"))
      .waitFor("its first frame at its size", run->pageHolds("Form1", "WB1", atItsSize))
      .waitFor("the view at its place's size", viewFillsItsPlace);
  // Past this line both size waits have held, so sizes is not empty and front() and back() may be
  // called.
  ASSERT_EQ(turns.run(), "");
  EXPECT_NE(sizes.front(), sizes.back());  // the layouts' sizes differ
}

TEST_F(CourseRunTest, AMarkedPagesCardTurnsOverWithItsKey) {
  Walk walk;
  // Taken only after a pause with the card open: if the front were still being drawn, a late
  // stroke would already make the board differ, and the last wait would hold without the key.
  QImage before;
  auto keyShown = [this] {
    QWidget* key = QtToolkit::widgetOf(form1().Command3);
    return key && key->isVisible();
  };
  // Returns the image by value, so before keeps the front while the canvas is drawn on.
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
  // The key turns the card over but leaves its panel open.
  EXPECT_TRUE(form1().P5.visible());
}

TEST_F(CourseRunTest, PrintRaisesThePrintRequestOfTheHiddenBrowser) {
  const fs::path pdf = temp.path() / "page.pdf";
  QWidget* printedBy = nullptr;
  bool printed = false;
  // The handler and the slot inside it write to this test's locals by reference, which are alive
  // for as long as the walk runs.
  run->desktop().toolkit().setPrintHandler([&](QWebEngineView& view) {
    printedBy = &view;
    // Connected before printing starts, so that the result cannot be missed, and for a single
    // signal, so that a later print does not write to printed.
    QObject::connect(
        view.page(), &QWebEnginePage::pdfPrintingFinished, view.page(),
        [&](const QString&, bool ok) { printed = ok; }, Qt::SingleShotConnection);
    // This returns at once and the file is written later, so the walk waits for the signal's
    // result and not for the file to appear.
    view.page()->printToPdf(QString::fromStdString(pdf.string()));
  });
  Walk walk;
  toWords(walk).pause(600).then("print", toolbar("print")).waitFor("printed", [&] {
    // A print that fails leaves this false, so the wait does not hold and the walk cannot finish
    // well.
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
  // The eight characters are the backslash, bab and .wav. With the backslash the whole file name
  // is compared: a path ending in xbab.wav would not match, while the folder is left open.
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
                 // Both halves must hold at one moment: a program that ended in the same step as
                 // it hid its windows would never meet this check.
                 return !run->shown("Form1") && !run->shown("Form3") && !run->shown("Form4") &&
                        !run->ended();
               })
      .waitFor("ended", [this] { return run->ended(); });
  ASSERT_EQ(walk.run(), "");
  EXPECT_EQ(run->desktop().settings().getSetting("vek\\Scriptorium", "Verb", "Nothing"), "True");
  EXPECT_FALSE(fs::exists(program / "m1" / "c.htm"));
  // Stricter than the check during the walk, where hidden was enough: here the windows must no
  // longer exist.
  for (const char* name : {"Form1", "Form3", "Form4", "frmNew", "Form5"})
    EXPECT_EQ(run->window(name), nullptr) << name;
}

}  // namespace
}  // namespace velora::platform::qt
