// End to end with Flash movies: the demo course with SWF files (made by
// platform/qt/testdata/make_swf_movies.py) in place of some of its HTML
// movies, played by the SWF player, clicked with the mouse.
#include <QSet>
#include <QWebEngineView>

#include "e2e/course_run.h"
#include "testing/qt_testing.h"

namespace velora::platform::qt {
namespace {

using driver::Walk;

// The test movies' stage, in pixels; a command movie has one button per
// command across it.
const QSize kStage(400, 100);
const int kTitleButtons = 3;    // open, help, close
const int kToolbarButtons = 6;  // left, right, menu, menu2, print, close

class SwfCourseRunTest : public CourseRunTest {
 protected:
  // The program folder's Data\<name>.Dll becomes the SWF test movie.
  void useSwf(const std::string& movie, const std::string& name) {
    fs::copy_file(fs::path(VELORA_SWF_MOVIES) / movie, program / "Data" / (name + ".Dll"),
                  fs::copy_options::overwrite_existing);
  }
  Walk::Check swfPlaying(const std::string& window, const std::string& name) {
    return run->pageHolds(window, name, testing::kSwfMoviePlaying);
  }
  Walk::Action clickButton(const std::string& window, const std::string& name, int i, int n) {
    return [=, this] {
      Control* player = run->control(window, name);
      if (QWebEngineView* view = player ? QtToolkit::webViewOf(*player) : nullptr)
        testing::ClickMovieStage(*view, kStage,
                                 {(i + 0.5) * kStage.width() / n, kStage.height() / 2.0});
    };
  }
  // Once started: the title's SWF movie, playing, then its "open" button.
  Walk& toIndexBySwf(Walk& walk) {
    return walk.waitFor("title movie", swfPlaying("Form4", "Flash1"))
        .pause(200)
        .then("open", clickButton("Form4", "Flash1", 0, kTitleButtons))
        .waitFor("index", pageHas("Form3", "a[href=\"ls1\"]"));
  }
  int readyState(const std::string& window, const std::string& name) {
    auto* player = dynamic_cast<MoviePlayer*>(run->control(window, name));
    return player ? player->readyState() : 0;
  }
  // The colour at the middle of a movie player's view, where the test
  // movies show a square of each frame's colour.
  QRgb middleColour(const std::string& window, const std::string& name) {
    Control* player = run->control(window, name);
    QWebEngineView* view = player ? QtToolkit::webViewOf(*player) : nullptr;
    if (!view) return 0;
    const QImage picture = view->grab().toImage();
    return picture.isNull() ? 0 : picture.pixel(picture.width() / 2, picture.height() / 2);
  }
};

TEST_F(SwfCourseRunTest, TheTitlesSwfMovieSendsOpenAndTheIndexOpens) {
  useSwf("title.Dll", "fpage");
  int state = 0;
  Walk walk;
  walk.then("start", [this] { run->start(); }).then("ready state", [&] {
    state = readyState("Form4", "Flash1");
  });
  toIndexBySwf(walk).waitFor("title hidden", [this] { return !run->shown("Form4"); });
  ASSERT_EQ(walk.run(), "");
  EXPECT_TRUE(run->shown("Form3"));
  EXPECT_EQ(state, kMovieLoaded);
}

TEST_F(SwfCourseRunTest, TheToolbarsSwfMovieSendsLeftAndThePageTurns) {
  useSwf("title.Dll", "fpage");
  useSwf("toolbar.Dll", "but");
  Walk walk;
  walk.then("start", [this] { run->start(); });
  toIndexBySwf(walk)
      .then("lesson 1", run->click("Form3", "WB1", "a[href=\"ls1\"]"))
      .waitFor("lesson page", pageHas("Form1", ".letter a"))
      .waitFor("toolbar movie", swfPlaying("Form1", "F1"))
      .pause(200)
      .then("next", clickButton("Form1", "F1", 0, kToolbarButtons))
      .waitFor("words page", pageHas("Form1", "a.write"));
  ASSERT_EQ(walk.run(), "");
  EXPECT_EQ(run->app().state.CurrentLesson, 2);
}

TEST_F(SwfCourseRunTest, ALoopingSwfCardMoviePlaysOnTheBoard) {
  useSwf("card.Dll", "qamar");
  // The card movie's frames show these colours in turn.
  const QSet<QRgb> frames{qRgb(0xC0, 0x30, 0x30), qRgb(0x30, 0xA0, 0x30), qRgb(0x30, 0x50, 0xC0)};
  QSet<QRgb> colours;
  Walk walk;
  toIndex(walk)
      .then("lesson 5", run->click("Form3", "WB1", "a[href=\"ls5\"]"))
      .waitFor("lesson page", pageHas("Form1", "a"));
  for (int page = 2; page <= 5; ++page)
    walk.pause(600).then("next", toolbar("left")).waitFor("page", [this, page] {
      return run->app().state.CurrentLesson == page;
    });
  walk.waitFor("card page", pageHas("Form1", "a[href=\"--+e5f\"]"))
      .then("card", run->click("Form1", "WB1", "a[href=\"--+e5f\"]"))
      .waitFor("movie card", swfPlaying("Form1", "Flash2"))
      // Three frames of three colours, over and over: every colour shows,
      // the first one again after the last.
      .waitFor("every frame's colour", [&] {
        const QRgb shown = middleColour("Form1", "Flash2");
        if (frames.contains(shown)) colours.insert(shown);
        return colours == frames;
      });
  ASSERT_EQ(walk.run(), "");
  EXPECT_TRUE(QtToolkit::widgetOf(form1().Flash2)->isVisible());
  EXPECT_TRUE(form1().Flash2.loop());
}

TEST_F(SwfCourseRunTest, ACorruptSwfTitleMovieIsReadyState3AndTheProgramEnds) {
  useSwf("corrupt.Dll", "fpage");
  QString box;
  int state = 0;
  Walk walk;
  walk.then("start", [this] { run->start(); })
      .waitFor("message",
               [&, boxClosed = messageBoxClosed(box)] {
                 state = readyState("Form4", "Flash1");
                 return boxClosed();
               })
      .waitFor("ended", [this] { return run->ended(); });
  ASSERT_EQ(walk.run(), "");
  EXPECT_EQ(box, "Please reinstall the program");
  EXPECT_EQ(state, kMovieNotLoaded);
}

}  // namespace
}  // namespace velora::platform::qt
