// End to end: the tracing window in the real web engine, opened by the page
// panel movie's trace button, written on with mouse events; the progress view
// from the panel movie's progress button.
#include <map>

#include "driver/pointer_stroke.h"
#include "e2e/course_run.h"
#include "writing/alphabet.h"
#include "writing/progress_window.h"

namespace velora::platform::qt {
namespace {

using driver::TraceModelStroke;
using driver::TraceStroke;
using driver::TracingWindow;

// Runs the tracing window through scripted walks. The helpers only queue steps and waits on a
// Walk; walk.run() carries them out in order and must give an empty string before a test goes on
// to its expectations. Window and session are therefore looked up inside lambdas, at the moment a
// step runs, since neither exists while the walk is built. Pen strokes go in through the driver,
// and the results are read back from the window's captions, its pixels and its TraceSession.
class TracingRunTest : public CourseRunTest {
 protected:
  // The words page, a word written, then the panel's trace button.
  Walk& toTracing(Walk& walk) {
    // The wait at the end is needed: later steps dereference the tracing window without a null
    // test.
    return driver::WriteWord(*run, toWords(walk), "a[href=\"bab\"]")
        .then("trace", panel("trace"))
        .waitFor("tracing window", run->isShown("frmTrace"));
  }
  // The letter pop-up's letter n written, then its trace button.
  Walk& toLetterTraced(Walk& walk, int n) { return letterTraced(toLesson(walk), n); }
  // Expects the walk to be on a lesson page already, so one walk can call it for several letters
  // in turn. It waits for the link before clicking it, and for ink in the pop-up before pressing
  // the trace button.
  Walk& letterTraced(Walk& walk, int n) {
    const QString link = QString("a[href=\"%1\"]").arg(n);
    return walk.then("letters", toolbar("menu"))
        .waitFor("pop-up", run->isShown("Form2"))
        .waitFor("alphabet", pageHas("Form2", link))
        .then("letter", run->click("Form2", "WB1", link))
        .waitFor("written", inked("Form2", 500))
        .then("trace it", driver::ClickButton(*run, "Form2", "cmdTrace"))
        .waitFor("tracing window", run->isShown("frmTrace"));
  }
  // Every stroke the tracing window still waits for, in the pen's order.
  Walk& allStrokes(Walk& walk) {
    // The number of strokes is unknown while the walk is built, so the largest possible number of
    // steps is queued and the surplus ones do nothing. With 3 strokes, steps 0 to 2 draw and the
    // rest find the session done.
    for (int stroke = 0; stroke < writing::kMaxTraceStrokes; ++stroke)
      walk.then("stroke " + std::to_string(stroke), [this, stroke] {
        // The window test must come first, because session() dereferences the window. The model
        // stroke is made and its action called here, within the running step.
        if (TracingWindow(*run) && !session().done()) TraceModelStroke(*run, stroke).action();
      });
    // Without this wait a refused stroke would go unnoticed by the walk.
    return walk.waitFor("done", [this] { return session().done(); });
  }
  // Valid only while the tracing window is open; fetch it again after a reopening rather than
  // keeping the reference.
  const writing::TraceSession& session() { return *TracingWindow(*run)->session(); }
  Walk::Check reason(const std::string& caption) {
    return [this, caption] { return TracingWindow(*run)->lblReason.caption() == caption; };
  }
  // The miss count tells a repeated refusal from the one before it: both have the same verdict,
  // but misses go from 1 to 2.
  Walk::Check refused(writing::StrokeVerdict verdict, int misses) {
    return [this, verdict, misses] {
      const auto& last = TracingWindow(*run)->lastCheck();
      return last && last->verdict == verdict && session().misses() == misses;
    };
  }
};

TEST_F(TracingRunTest, AGoodTraceOfTheCurrentWordScoresInFull) {
  Walk walk;
  // A finished session does not prove that the word is drawn, so the ink is waited for separately.
  allStrokes(toTracing(walk)).waitFor("the pen writes the word", inked("frmTrace", 2000));
  ASSERT_EQ(walk.run(), "");
  frmTrace& window = *TracingWindow(*run);
  EXPECT_EQ(window.text(), run->app().state.CurrentWritingText);
  const int total = int(session().strokes().size());
  EXPECT_GE(total, 3);  // baab: two letters with their dots
  EXPECT_EQ(session().score(), total);
  // With 4 strokes this is "4 of 4", and the captions become "4 of 4 strokes right at the first
  // try" and "Best: 4 of 4".
  const std::string all = std::to_string(total) + " of " + std::to_string(total);
  EXPECT_EQ(window.lblScore.caption(), all + " strokes right at the first try");
  EXPECT_EQ(window.lblBest.caption(), "Best: " + all);
  EXPECT_TRUE(fs::exists(temp.path() / "user" / "velora" / "tracing.ini"));
}

TEST_F(TracingRunTest, AReversedStrokeIsRefusedAndHintedAfterThreeMisses) {
  bool hintInk = false;
  Walk walk;
  // Each reversed stroke waits for its own effect before the next is sent; the third is recognised
  // by the hint starting, not by its miss count.
  toTracing(walk)
      .then("reversed", TraceModelStroke(*run, 0, true))
      .waitFor("refused", refused(writing::StrokeVerdict::WrongDirection, 1))
      .then("reversed again", TraceModelStroke(*run, 0, true))
      .waitFor("refused again", refused(writing::StrokeVerdict::WrongDirection, 2))
      .then("a third time", TraceModelStroke(*run, 0, true))
      .waitFor("hinted", [this] { return TracingWindow(*run)->hinting(); })
      .waitFor("the hint drawn",
               [this] {
                 // PixelsNotOf counts the pixels that differ from the hint's colour, so a count
                 // below the whole area means some hint ink is there. In a box of 100 by 50, 4990
                 // of 5000 would mean 10 hint pixels.
                 return driver::PixelsNotOf(TracingWindow(*run)->P2, 0x00FFFF) <
                        TracingWindow(*run)->P2.widthPx() * TracingWindow(*run)->P2.heightPx();
               })
      .waitFor("hint over", [this] { return !TracingWindow(*run)->hinting(); })
      .pause(1000)
      .then("the hint stays",
            [this, &hintInk] {
              // Sampled within the walk, after hinting() has ended and before the next stroke;
              // after run() the picture would already include the right stroke.
              hintInk = driver::PixelsNotOf(TracingWindow(*run)->P2, 0x00FFFF) <
                        TracingWindow(*run)->P2.widthPx() * TracingWindow(*run)->P2.heightPx();
            })
      .then("the right way", TraceModelStroke(*run, 0))
      .waitFor("accepted", [this] { return session().written(0); });
  ASSERT_EQ(walk.run(), "");
  EXPECT_TRUE(hintInk) << "the hint stays until the next stroke";
  EXPECT_EQ(TracingWindow(*run)->lblReason.caption(), "Right (with a hint)");
  EXPECT_FALSE(TracingWindow(*run)->lastCheck()->firstTry);
  // The stroke counts as written, yet earns nothing because it was not right at the first try.
  EXPECT_EQ(session().score(), 0);
}

TEST_F(TracingRunTest, TheLetterPopUpsButtonTracesTheLetterItWrote) {
  Walk walk;
  // Besides the tracing window's appearance, this walk also checks that the pop-up goes away.
  toLetterClicked(walk)
      .waitFor("written", inked("Form2", 500))
      .then("trace it", driver::ClickButton(*run, "Form2", "cmdTrace"))
      .waitFor("tracing window", run->isShown("frmTrace"))
      .waitFor("pop-up closed", [this] { return !run->window("Form2"); })
      .then("the body", TraceModelStroke(*run, 0))
      .waitFor("accepted", [this] { return session().written(0); });
  ASSERT_EQ(walk.run(), "");
  EXPECT_EQ(TracingWindow(*run)->text(), writing::AlphabetLetterText(2));
  EXPECT_GE(session().strokes().size(), 2u);  // ba's body, its dot, the fatha
}

TEST_F(TracingRunTest, TheAlefComesBeforeItsHamzaAsItIsTaught) {
  Walk walk;
  // Stroke 1 is offered while stroke 0 is still missing, then again once the letter's body has
  // been accepted.
  toLetterTraced(walk, 1)
      .then("the hamza first", TraceModelStroke(*run, 1))
      .waitFor("asked for the letter", reason("Write the letter first"))
      .then("the alef", TraceModelStroke(*run, 0))
      .waitFor("accepted", [this] { return session().written(0); })
      .then("its hamza", TraceModelStroke(*run, 1))
      .waitFor("hamza accepted", [this] { return session().written(1); });
  ASSERT_EQ(walk.run(), "");
  EXPECT_EQ(TracingWindow(*run)->text(), writing::AlphabetLetterText(1));
  EXPECT_EQ(session().strokes()[0].kind, writing::StrokeKind::Body);
  EXPECT_NE(session().strokes()[1].kind, writing::StrokeKind::Body);
  // The caption belongs to the hamza's second attempt: the early one does not turn it into "Right
  // (with a hint)".
  EXPECT_EQ(TracingWindow(*run)->lblReason.caption(), "Right");
}

TEST_F(TracingRunTest, AWawsHeadAndTailInOneMovement) {
  Walk walk;
  toLetterTraced(walk, 27)
      .then("head and tail in one", TraceStroke(*run,
                                                [](const writing::TraceSession& s) {
                                                  // A copy of the head's points, to which the tail's
                                                  // are appended, so the pen draws both strokes
                                                  // without being lifted.
                                                  writing::Polyline both = s.strokes()[0].points;
                                                  for (auto p : s.strokes()[1].points)
                                                    both.push_back(p);
                                                  return both;
                                                }))
      .waitFor("both accepted", [this] { return session().written(0) && session().written(1); });
  ASSERT_EQ(walk.run(), "");
  // One movement completed strokes 0 and 1, and joined is 1 for the stroke taken along with the
  // first.
  EXPECT_EQ(TracingWindow(*run)->lastCheck()->joined, 1);
  EXPECT_TRUE(TracingWindow(*run)->lastCheck()->firstTry);
  EXPECT_EQ(TracingWindow(*run)->lblReason.caption(), "Right");
}

TEST_F(TracingRunTest, APenLiftedMidStrokeIsToldToKeepGoing) {
  // Ba's body in two parts.
  auto part = [](bool first) {
    return [first](const writing::TraceSession& s) {
      // Of the 33 points, the first part takes 0 to 16 and the second 16 to 32. Both hold point
      // 16, so the halves meet without a gap.
      const writing::Polyline even = writing::Resample(s.strokes()[0].points, 33);
      return first ? writing::Polyline(even.begin(), even.begin() + 17)
                   : writing::Polyline(even.begin() + 16, even.end());
    };
  };
  Walk walk;
  toLetterTraced(walk, 2)
      .then("the first half", TraceStroke(*run, part(true)))
      .waitFor("keep going", reason("Keep going"))
      .then("the rest", TraceStroke(*run, part(false)))
      .waitFor("accepted", [this] { return session().written(0); });
  ASSERT_EQ(walk.run(), "");
  EXPECT_EQ(TracingWindow(*run)->lblReason.caption(), "Right");
  // An unfinished stroke that runs the right way is not counted as a miss.
  EXPECT_EQ(session().misses(), 0);
}

TEST_F(TracingRunTest, ThePagePanelShowsTheProgressAfterThreeLettersInBothLanguages) {
  // Looked up afresh at each call, and null while the window is not loaded, which the "closed"
  // wait relies on.
  auto progress = [this] {
    return static_cast<frmProgress*>(run->app().loaded(WindowId::frmProgress));
  };
  const int letters[] = {2, 3, 5};  // ba, ta, jim
  // Filled during the walk, because each session is out of reach once its window closes.
  std::map<int, size_t> strokes;
  Walk walk;
  toLesson(walk);
  // Each round waits until the window is gone; otherwise the next letter's wait could be met by
  // the old window.
  for (int n : letters)
    allStrokes(letterTraced(walk, n))
        .then("count", [this, &strokes, n] { strokes[n] = session().strokes().size(); })
        .then("close", driver::ClickButton(*run, "frmTrace", "cmdClose"))
        .waitFor("closed", [this] { return !TracingWindow(*run); });
  std::vector<std::string> english, french;
  std::string frenchCaption;
  // The language changes while the progress window is closed, and the reopened window is read
  // again.
  driver::ToWordsPage(*run, walk)  // a page with the panel
      .then("progress", panel("progress"))
      .waitFor("shown", run->isShown("frmProgress"))
      .then("read", [&] { english = progress()->lstLetters.items(); })
      .then("close", driver::ClickButton(*run, "frmProgress", "cmdClose"))
      .waitFor("closed", [&] { return !progress(); })
      .then("in French", [this] { run->app().state.LanguageFolder = "Fra"; })
      .then("progress again", panel("progress"))
      .waitFor("shown again", run->isShown("frmProgress"))
      .then("read again", [&] {
        french = progress()->lstLetters.items();
        frenchCaption = progress()->caption();
      });
  ASSERT_EQ(walk.run(), "");
  // Each letter once, every stroke right at the first try.
  std::vector<std::string> inEnglish, inFrench;
  // The lists are compared whole, so order and duplicates count too. A letter of 2 strokes ends in
  // "best 2 of 2   traced 1 times".
  for (int n : letters) {
    const std::string all = std::to_string(strokes[n]);
    inEnglish.push_back(writing::AlphabetLetterText(n) + "   best " + all + " of " + all +
                        "   traced 1 times");
    // The accented letter is a single byte. A hex escape takes in every hex digit after it, so the
    // space that follows is what ends it.
    inFrench.push_back(writing::AlphabetLetterText(n) + "   meilleur : " + all + " sur " + all +
                       "   trac\xE9 1 fois");
  }
  EXPECT_EQ(english, inEnglish);
  EXPECT_EQ(french, inFrench);
  EXPECT_EQ(frenchCaption, "Progr\xE8s du trac\xE9");
}

}  // namespace
}  // namespace velora::platform::qt
