/*
 * Puts together whole runs through the program as named steps on a Walk: gestures that click,
 * waits that hold until a window, page or canvas is ready, and pauses. The small To... functions
 * append to the walk they are given and return it, so that calls can be chained and steps follow
 * in call order. The steps refer to run, which must therefore outlive the walk. Pictures are taken
 * by the sight function, called as a step of its own.
 */
#include "driver/course_walk.h"

#include <QAbstractButton>

#include "driver/pointer_stroke.h"
#include "navigation/shutdown.h"
#include "platform/canvas.h"
#include "platform/qt/canvas/qt_canvas_surface.h"

namespace velora::platform::qt::driver {
namespace {

constexpr Colour kBoardColour = 0x404000;  // the pen's visible canvas

// The visible writing canvas of a window has ink on it.
Walk::Check Inked(DesktopRun& run, const std::string& window, int atLeast) {
  // The control is looked up at each call, so the check can be made before the window is loaded
  // and simply fails until then. The window's name is copied, as the check outlives this call.
  return [&run, window, atLeast] {
    Control* board = run.control(window, "P2");
    return board && PixelsNotOf(*board, kBoardColour) >= atLeast;
  };
}

// The pixels of a picture box's canvas that are (same) or are not of colour.
int CountPixels(const Control& pictureBox, Colour colour, bool same) {
  // A control of another type, or a canvas of another kind, gives a null pointer here and so a
  // count of 0.
  const auto* box = dynamic_cast<const PictureBox*>(&pictureBox);
  const auto* surface = box ? dynamic_cast<const QtCanvasSurface*>(box->surface()) : nullptr;
  // A canvas nothing was drawn on shows its back colour, whatever it holds.
  if (!surface || !surface->drawnOn()) return 0;
  int count = 0;
  // Comparing the match with same turns one loop into both counts: equal pixels when same is true,
  // differing ones when it is false. On a drawn canvas the two counts add up to width times
  // height.
  for (int y = 0; y < surface->heightPx(); ++y)
    for (int x = 0; x < surface->widthPx(); ++x)
      count += (surface->pixel(x, y) == colour) == same ? 1 : 0;
  return count;
}

}  // namespace

int PixelsNotOf(const Control& pictureBox, Colour colour) {
  return CountPixels(pictureBox, colour, false);
}

int PixelsOf(const Control& pictureBox, Colour colour) {
  return CountPixels(pictureBox, colour, true);
}

Walk::Gesture ClickButton(DesktopRun& run, const std::string& window, const std::string& name) {
  // Both halves of the gesture use this look-up, which gives null when the control is not found or
  // its widget is not a button.
  auto button = [&run, window, name]() -> QAbstractButton* {
    Control* control = run.control(window, name);
    return control ? qobject_cast<QAbstractButton*>(QtToolkit::widgetOf(*control)) : nullptr;
  };
  // The first function tells whether the button can be clicked yet, the second clicks it. The
  // second looks the button up again, as it may have gone since the check.
  return {[button] { return button() && button()->isVisible() && button()->isEnabled(); },
          [button] {
            if (QAbstractButton* widget = button()) widget->click();
          }};
}

// A window can be shown before its page has loaded, so both are waited for. The element waited for
// is the one ToLessonIndex clicks next.
Walk& ToTitleScreen(DesktopRun& run, Walk& walk) {
  return walk.then("start", [&run] { run.start(); })
      .waitFor("title screen", run.isShown("Form4"))
      .waitFor("title movie",
               run.pageHolds("Form4", "Flash1", "document.querySelector('#cmd-open')"));
}

// Expects the title screen to be ready. The wait for lesson 1's link makes sure that ToFirstLesson
// finds something to click.
Walk& ToLessonIndex(DesktopRun& run, Walk& walk) {
  return walk.then("open", run.click("Form4", "Flash1", "#cmd-open"))
      .waitFor("index shown", run.isShown("Form3"))
      .waitFor("index page",
               run.pageHolds("Form3", "WB1", "document.querySelector('a[href=\"ls1\"]')"));
}

// Page and window are separate conditions: the lesson's page has to hold a letter link, and Form1
// has to be visible, before the walk goes on.
Walk& ToFirstLesson(DesktopRun& run, Walk& walk) {
  return walk.then("lesson 1", run.click("Form3", "WB1", "a[href=\"ls1\"]"))
      .waitFor("lesson page", run.pageHolds("Form1", "WB1", "document.querySelector('.letter a')"))
      .waitFor("main window", run.isShown("Form1"));
}

// The toolbar command "left" goes forward through the lesson and "right" goes back.
Walk& ToWordsPage(DesktopRun& run, Walk& walk) {
  return walk.then("next page", run.click("Form1", "F1", "[data-command=\"left\"]"))
      .waitFor("words page", run.pageHolds("Form1", "WB1", "document.querySelector('a.write')"));
}

// The click alone does not show that the program took the word, so the wait looks at the
// application's state. It asks for CurrentWritingText to be non-empty, whichever word put it
// there.
Walk& WriteWord(DesktopRun& run, Walk& walk, const QString& link) {
  return walk.then("a word", run.click("Form1", "WB1", link)).waitFor("word written", [&run] {
    return !run.app().state.CurrentWritingText.empty();
  });
}

// Uses the toolbar in Form1, so the walk must have reached the main window before this step.
Walk& CloseProgram(DesktopRun& run, Walk& walk) {
  return walk.then("close", run.click("Form1", "F1", "[data-command=\"close\"]"))
      .waitFor("ended", [&run] { return run.ended(); });
}

void CourseWalk(DesktopRun& run, Walk& walk, const Sight& sight) {
  // Each step made here copies sight and name, since it can run after this function has returned
  // and its parameters are gone.
  auto at = [&sight](const std::string& name) { return [sight, name] { sight(name); }; };
  ToTitleScreen(run, walk).pause(1500).then("title-screen", at("title-screen"));
  ToLessonIndex(run, walk).pause(500).then("lesson-index", at("lesson-index"));
  ToFirstLesson(run, walk);
  // The picture waits until 400 pixels differ from the board colour, so that it shows ink and not
  // a bare canvas.
  ToWordsPage(run, walk)
      .then("a word", run.click("Form1", "WB1", "a.write"))
      .waitFor("pen writing", Inked(run, "Form1", 400))
      .pause(600)
      .then("pen-writing", at("pen-writing"))

      .pause(600)
      .then("marked page", run.click("Form1", "F1", "[data-command=\"left\"]"))
      .waitFor("cards page",
               run.pageHolds("Form1", "WB1", "document.querySelector('a[href=\"+e1a\"]')"))
      .then("a card", run.click("Form1", "WB1", "a[href=\"+e1a\"]"))
      .waitFor("card shown",
               [&run] {
                 // The Key button may exist while it is still hidden. Its being visible is the
                 // sign that the card is up, and the "key" step below needs it visible too.
                 Control* key = run.control("Form1", "Command3");
                 return key && QtToolkit::widgetOf(*key) && QtToolkit::widgetOf(*key)->isVisible();
               })
      .pause(300)
      .then("key", ClickButton(run, "Form1", "Command3"))
      .pause(700)
      .then("exercise-card", at("exercise-card"))
      // Exercise 4: the word with its missing letter, the answer kept for Key.
      .then("card 4", run.click("Form1", "WB1", "a[href=\"+e1d\"]"))
      .pause(700)
      .then("gap-card", at("gap-card"))

      .then("letters", run.click("Form1", "F1", "[data-command=\"menu\"]"))
      .waitFor("letter pop-up", run.isShown("Form2"))
      .waitFor("alphabet page",
               run.pageHolds("Form2", "WB1", "document.querySelector('a[href=\"5\"]')"))
      // Jim, whose tail reaches lowest: the whole letter is written.
      .then("a letter", run.click("Form2", "WB1", "a[href=\"5\"]"))
      .waitFor("letter writing", Inked(run, "Form2", 900))
      .pause(3500)
      .then("letter-popup", at("letter-popup"))
      .then("close pop-up", ClickButton(run, "Form2", "Commd1"))
      .waitFor("pop-up closed", [&run] { return !run.shown("Form2"); })

      // The speaking window works on the word written last: back to the words.
      .then("previous page", run.click("Form1", "F1", "[data-command=\"right\"]"))
      .waitFor("words again", run.pageHolds("Form1", "WB1", "document.querySelector('a.write')"));
  // The chain is broken here because WriteWord takes the walk as an argument; the steps still join
  // the same walk. One page back from the cards is the words page, where "a.write" picks the first
  // link of that class.
  WriteWord(run, walk, "a.write")
      .then("speaking", run.click("Form1", "Flash1", "[data-command=\"new\"]"))
      .waitFor("speaking window", run.isShown("frmNew"))
      .waitFor("assistant", run.pageHolds("frmNew", "ShockwaveFlash1",
                                          "document.querySelector('[data-command=\"clo\"]')"))
      .waitFor("speaking pen", Inked(run, "frmNew", 900))
      .pause(800)
      .then("speaking-window", at("speaking-window"))
      .then("close speaking", run.click("frmNew", "ShockwaveFlash1", "[data-command=\"clo\"]"))
      .waitFor("speaking closed", [&run] { return !run.shown("frmNew"); })

      // Tracing the word: the first strokes written, the rest still to come.
      .then("trace", run.click("Form1", "Flash1", "[data-command=\"trace\"]"))
      .waitFor("tracing window", run.isShown("frmTrace"))
      .then("first stroke", TraceModelStroke(run, 0))
      .then("second stroke", TraceModelStroke(run, 1))
      .pause(400)
      .then("tracing-window", at("tracing-window"))
      .then("close tracing", ClickButton(run, "frmTrace", "cmdClose"))
      .waitFor("tracing closed", [&run] { return !run.shown("frmTrace"); })

      // Lesson 8's signs, each card with its name.
      .then("index", run.click("Form1", "F1", "[data-command=\"menu2\"]"))
      .waitFor("index again", run.isShown("Form3"))
      .then("lesson 8", run.click("Form3", "WB1", "a[href=\"ls8\"]"))
      .waitFor("signs page",
               run.pageHolds("Form1", "WB1", "document.querySelector('a[href=\"hamzay\"]')"))
      .pause(500)
      .then("sign-cards", at("sign-cards"));
  CloseProgram(run, walk);
}

// French has to be chosen before the index is opened. ToLessonIndex waits for the link "ls1" while
// this walk needs "ls24", so the steps are written out here. The links waited for on the index and
// on the word page are the ones clicked next.
void FrenchWalk(DesktopRun& run, Walk& walk, const Sight& sight) {
  ToTitleScreen(run, walk)
      .then("French", run.click("Form4", "Flash1", "#cmd-t"))
      .pause(800)
      .then("open", run.click("Form4", "Flash1", "#cmd-open"))
      .waitFor("French index",
               run.pageHolds("Form3", "WB1", "document.querySelector('a[href=\"ls24\"]')"))
      .then("French lesson", run.click("Form3", "WB1", "a[href=\"ls24\"]"))
      .waitFor("French letters",
               run.pageHolds("Form1", "WB1", "document.querySelector('a[href=\"1fr\"]')"))
      .waitFor("main window", run.isShown("Form1"))
      .then("next page", run.click("Form1", "F1", "[data-command=\"left\"]"))
      .waitFor("French words",
               run.pageHolds("Form1", "WB1", "document.querySelector('a[href=\"babfr\"]')"))
      .then("a French word", run.click("Form1", "WB1", "a[href=\"babfr\"]"))
      .waitFor("French pen", Inked(run, "Form1", 400))
      .pause(1500)
      .then("french-page", [sight] { sight("french-page"); });
  CloseProgram(run, walk);
}

// The index window opens as usual, and the ".reason" element tells that its page is the failure
// page. The main window's toolbar is not reached in this walk, so the run is ended by hiding all
// windows instead of by CloseProgram.
void FailedRetrievalWalk(DesktopRun& run, Walk& walk, const Sight& sight) {
  ToTitleScreen(run, walk)
      .then("open", run.click("Form4", "Flash1", "#cmd-open"))
      .waitFor("index shown", run.isShown("Form3"))
      .waitFor("failure page", run.pageHolds("Form3", "WB1", "document.querySelector('.reason')"))
      .pause(500)
      .then("failed-retrieval", [sight] { sight("failed-retrieval"); })
      .then("quit", [&run] { navigation::HideAllWindows(run.app()); })
      .waitFor("ended", [&run] { return run.ended(); });
}

}  // namespace velora::platform::qt::driver
