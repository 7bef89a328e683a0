// End to end under a real window manager on a virtual screen larger than the
// design's (see with_window_manager.sh), and in a Wayland session on Xwayland
// (with_weston.sh): the stage fills the screen's height and is centred, the
// main window's controls are all on screen, and the pop-ups of the main
// window are transient for it and shown above it, also after the learner's
// click has raised it.
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QScreen>
#include <QWebEngineView>
#include <cstdlib>

#include "e2e/course_run.h"
#include "e2e/desktop/shown_share.h"
#include "e2e/desktop/x_clicks.h"
#include "e2e/desktop/x_windows.h"
#include "platform/qt/canvas/qt_canvas_surface.h"
#include "platform/qt/render_path.h"
#include "platform/qt/stage.h"
#include "platform/qt/window_peer.h"
#include "testing/qt_testing.h"

namespace velora::platform::qt {
namespace {

using velora::platform::qt::testing::RunScript;
using velora::platform::qt::testing::WaitUntil;

// The window's place in the stacking order (-1: not managed).
int StackIndex(const std::vector<unsigned long>& stacking, unsigned long window) {
  const auto found = std::find(stacking.begin(), stacking.end(), window);
  return found == stacking.end() ? -1 : int(found - stacking.begin());
}

class WindowManagerTest : public CourseRunTest {
 protected:
  void SetUp() override {
    const char* wm = std::getenv("VELORA_TEST_WM");
    if (!wm || !*wm)
      GTEST_SKIP() << "no window manager on a virtual screen (with_window_manager.sh, "
                      "with_weston.sh)";
    weston = std::string(wm) == "weston";
    ASSERT_TRUE(xServer) << "no connection to the X server";
    CourseRunTest::SetUp();
  }

  QWidget* formOf(const std::string& name) {
    Window* window = run->window(name);
    return window ? QtToolkit::widgetOf(*window) : nullptr;
  }
  unsigned long idOf(const std::string& name) {
    QWidget* form = formOf(name);
    return form ? form->winId() : 0;
  }

  // Clicks a link of the main window's page with the X server's own pointer,
  // as the learner does: the window manager sees the click (and raises the
  // window clicked).
  // (Xwayland takes no synthetic input: there the page clicks the link.)
  bool clickLink(const QString& selector) {
    QWebEngineView* view = QtToolkit::webViewOf(form1().WB1);
    if (!view) return false;
    if (weston) {
      RunScript(*view->page(), "document.querySelector('" + selector + "').click()",
                QWebEngineScript::ApplicationWorld);
      return true;
    }
    return ClickElement(*view, selector);
  }

  // Where the page's links lie on the screen (logical pixels), by their href.
  std::vector<std::pair<QString, QRect>> linkPlaces() {
    std::vector<std::pair<QString, QRect>> places;
    QWebEngineView* view = QtToolkit::webViewOf(form1().WB1);
    if (!view) return places;
    const QVariantList links =
        RunScript(*view->page(),
                  "Array.from(document.querySelectorAll('a[href]'), a => { const r = "
                  "a.getBoundingClientRect(); return [a.getAttribute('href'), r.left, r.top, "
                  "r.width, r.height]; })",
                  QWebEngineScript::ApplicationWorld)
            .toList();
    const double zoom = view->zoomFactor();
    for (const QVariant& link : links) {
      const QVariantList l = link.toList();
      if (l.size() != 5) continue;
      const QPoint at =
          view->mapToGlobal(QPointF(l[1].toDouble() * zoom, l[2].toDouble() * zoom).toPoint());
      places.emplace_back(l[0].toString(), QRect(at, QSize(int(l[3].toDouble() * zoom),
                                                           int(l[4].toDouble() * zoom))));
    }
    return places;
  }
  // Where a control of the main window (one in no container) lies on the
  // screen, painted labels too.
  QRect placeOf(const Control& control) {
    auto* main = qobject_cast<FormWidget*>(formOf("Form1"));
    if (!main) return QRect();
    const PixelRect design = control.place();
    const QRect place = run->desktop().toolkit().stage().toStage(
        QRect(design.left, design.top, design.width, design.height));
    return place.translated(main->area()->mapToGlobal(QPoint(0, 0)));
  }

  // The share of the window's pixels that the screen shows as the window
  // draws them at its place (1: nothing lies over it).
  double shownShare(const std::string& name) {
    QWidget* form = formOf(name);
    if (!form) return 0;
    const QImage own = form->grab().toImage();
    const std::array<int, 4> place = xServer.placeOf(form->winId());
    const QImage screen = screenPicture().copy(QRect(place[0], place[1], place[2], place[3]));
    return ShownShare(own, screen);
  }

  // What keeps the pop-up from being transient for the main window, above it
  // and shown whole ("" when nothing does).
  std::string notAboveTheMainWindow(const std::string& popUp) {
    const unsigned long main = idOf("Form1");
    if (xServer.transientFor(idOf(popUp)) != main) return "not transient for the main window";
    // Topmost windows are the window manager's stay-on-top (Weston keeps
    // no such state for Xwayland's windows).
    if (run->window(popUp)->topmost() && !weston &&
        !xServer.hasState(idOf(popUp), "_NET_WM_STATE_ABOVE"))
      return "not kept above";
    // Weston keeps no stacking order on the X side.
    if (const std::vector<unsigned long> stacking = xServer.stacking(); !stacking.empty()) {
      if (StackIndex(stacking, main) < 0) return "the main window is not stacked";
      if (StackIndex(stacking, idOf(popUp)) <= StackIndex(stacking, main))
        return "stacked below the main window";
    }
    // Weston places the windows of Xwayland itself, near their places and
    // with frames of its own: there only the owner and the order are asked.
    if (const double share = weston ? 1 : shownShare(popUp); share <= 0.9)
      return "only " + std::to_string(share) + " of it shown";
    return "";
  }

  // The window manager restacks in its own time: the check waits for it.
  void expectAboveTheMainWindow(const std::string& popUp) {
    std::string why;
    WaitUntil([&] { return (why = notAboveTheMainWindow(popUp)).empty(); }, 5000);
    EXPECT_EQ(why, "") << popUp;
  }

  // What the screen shows: the X server's root window, or under Weston the
  // compositor's own picture of its output.
  QImage screenPicture() {
    if (!weston) return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QString folder = QString::fromStdString((temp.path() / "screens").string());
    QDir().mkpath(folder);
    QProcess shooter;
    shooter.setWorkingDirectory(folder);
    shooter.start("weston-screenshooter", {});
    if (!shooter.waitForFinished(10000)) return QImage();
    const QStringList shots = QDir(folder).entryList({"*.png"}, QDir::Files, QDir::Time);
    return shots.isEmpty() ? QImage() : QImage(folder + "/" + shots.first());
  }
  XWindows xServer;
  bool weston = false;
};

TEST_F(WindowManagerTest, TheStageFillsTheScreensHeightCentredWithEveryControlOnScreen) {
  Walk walk;
  toWords(walk);
  ASSERT_EQ(walk.run(), "");
  ASSERT_TRUE(WaitUntil([this] { return formOf("Form1") && formOf("Form1")->isVisible(); }));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  auto* main = qobject_cast<FormWidget*>(formOf("Form1"));
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->geometry(), screen);
  if (weston) {
    // Full screen to the compositor too: its panel is covered.
    const QImage shown = screenPicture().convertToFormat(QImage::Format_RGB32);
    const QImage own = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), own.size());
    for (const QPoint at :
         {QPoint(0, 0), QPoint(shown.width() / 2, 8), QPoint(shown.width() - 1, 0)})
      EXPECT_EQ(shown.pixel(at), own.pixel(at)) << at.x() << "," << at.y();
  }
  const QRect stage(main->area()->mapToGlobal(QPoint(0, 0)), main->area()->size());
  // Both screens are wider than 4:3: the stage takes the whole height.
  EXPECT_EQ(stage.top(), screen.top());
  EXPECT_EQ(stage.height(), screen.height());
  EXPECT_NEAR(stage.left() - screen.left(), screen.right() - stage.right(), 1);
  EXPECT_NEAR(double(stage.width()) / stage.height(), 4.0 / 3.0, 0.01);

  // Every shown control is on this screen as far as the design's screen
  // shows it (the toolbar reaches past its edge), the ones the learner leaves
  // and finds the lessons by among them.
  const QRect design(0, 0, Stage::kWidthPx, Stage::kHeightPx);
  std::vector<std::string> onScreen;
  for (const auto& control : form1().controls()) {
    QWidget* widget = QtToolkit::widgetOf(*control);
    if (!widget || !widget->isVisible() || control->container()) continue;
    const QRect place(control->left(), control->top(), control->width(), control->height());
    if (!place.intersects(design)) continue;
    const QRect shown = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).intersected(stage);
    EXPECT_FALSE(shown.isEmpty()) << control->fullName();
    EXPECT_TRUE(screen.contains(shown)) << control->fullName();
    onScreen.push_back(control->fullName());
  }
  for (const char* named : {"F1", "Flash1", "WB1", "lblLesson(1)"})
    EXPECT_NE(std::find(onScreen.begin(), onScreen.end(), named), onScreen.end()) << named;
}

// These screens have no GPU (Mesa draws OpenGL): the views draw through the
// software scene graph, which repaints only what changed; where the machine
// has no GPU device, no OpenGL driver has been loaded at all.
TEST_F(WindowManagerTest, WithoutAGpuTheViewsDrawInSoftware) {
  if (NoGpuDevice()) {
    const std::string maps = velora::testing::HostText("/proc/self/maps");
    for (const char* driver : {"libGLX_mesa", "swrast_dri", "libLLVM"})
      EXPECT_EQ(maps.find(driver), std::string::npos) << driver;
  }
  EXPECT_TRUE(OpenGlIsSoftware());
  EXPECT_EQ(QQuickWindow::sceneGraphBackend().toStdString(), "software");
}

// The lesson index, hidden while the lesson is open (its window's image
// given up), shown again by the toolbar: the screen shows all of it drawn
// afresh, its page too.
TEST_F(WindowManagerTest, TheLessonIndexShownAgainIsDrawnWhole) {
  Walk walk;
  toLesson(walk)
      .waitFor("index hidden", [this] { return !run->shown("Form3"); })
      .pause(600)
      .then("index", toolbar("menu2"))
      .waitFor("index shown", [this] { return run->shown("Form3"); });
  ASSERT_EQ(walk.run(), "");
  double share = 0;
  WaitUntil([&] { return (share = shownShare("Form3")) > 0.9; }, 5000);
  EXPECT_GT(share, 0.9);
}

TEST_F(WindowManagerTest, TheSecondWordsPopUpsStayAboveTheMainWindowAfterItsClick) {
  Walk walk;
  toWords(walk);
  ASSERT_EQ(walk.run(), "");
  auto translated = [this](const char* word) {
    const Control* text = run->control("Form5", "Label1");
    return text && run->shown("Form5") && text->caption().find(word) != std::string::npos;
  };
  ASSERT_TRUE(clickLink("a[href=\"bab\"]"));
  ASSERT_TRUE(WaitUntil([&] { return translated("door") && run->shown("Form6"); }));
  WaitUntil([] { return false; }, 700);  // the pen and the sound begin
  // The next words: each click raises the main window under the pop-ups,
  // which are shown again for the word.
  ASSERT_TRUE(clickLink("a[href=\"ab\"]"));
  ASSERT_TRUE(WaitUntil([&] { return translated("father"); }));
  WaitUntil([] { return false; }, 700);
  ASSERT_TRUE(clickLink("a[href=\"bab\"]"));
  ASSERT_TRUE(WaitUntil([&] { return translated("door") && run->shown("Form6"); }));

  for (const char* popUp : {"Form5", "Form6"}) expectAboveTheMainWindow(popUp);
}

// The pop-ups of exercise 1 open beside its link: every link of the page
// and the exercise panel stay free, and exercise 2's link takes the
// learner's click. The wide card of exercise 5 leaves the page numbers
// visible.
TEST_F(WindowManagerTest, ExerciseOnesPopUpsLeaveTheLinksFreeAndTheWideCardThePageNumbers) {
  Walk walk;
  toWords(walk)
      .pause(600)
      .then("exercises", toolbar("left"))
      .waitFor("cards", pageHas("Form1", "a[href=\"+e1a\"]"));
  ASSERT_EQ(walk.run(), "");
  ASSERT_TRUE(clickLink("a[href=\"+e1a\"]"));
  ASSERT_TRUE(WaitUntil([this] { return run->shown("Form5") && run->shown("Form6"); }));
  for (const char* popUp : {"Form5", "Form6"}) expectAboveTheMainWindow(popUp);
  for (const char* popUp : {"Form5", "Form6"}) {
    const QRect covered = formOf(popUp)->frameGeometry();
    for (const auto& [href, place] : linkPlaces())
      EXPECT_FALSE(covered.intersects(place)) << popUp << " covers " << href.toStdString();
    EXPECT_FALSE(covered.intersects(placeOf(form1().P5))) << popUp << " covers the panel";
  }
  // Exercise 2's spoken card, with its replay button, opens: the click
  // reached its link.
  ASSERT_TRUE(clickLink("a[href=\"---e1b\"]"));
  EXPECT_TRUE(WaitUntil([this] { return form1().Command3.tag() == "7"; })) << "exercise 2";
  EXPECT_FALSE(run->window("Form6")) << "the picture of exercise 1";

  ASSERT_TRUE(clickLink("a[href=\"--e1e\"]"));
  ASSERT_TRUE(WaitUntil([this] { return form1().Command3.tag() == "4"; })) << "exercise 5";
  const QRect card = placeOf(form1().P5);
  EXPECT_GT(card.width(), placeOf(form1().WB1).width() / 2) << "a wide card";
  int numbers = 0;
  for (int i = 1; i <= Form1::kLessonBarSize; ++i) {
    if (!form1().lblLesson[i]->visible()) continue;
    ++numbers;
    EXPECT_FALSE(card.intersects(placeOf(*form1().lblLesson[i]))) << "page " << i;
  }
  EXPECT_GT(numbers, 0);
}

// A letter chosen in the letter pop-up leaves the lesson window as it was:
// the card on the board, the word on the blackboard and the panel shown
// (the card clicked with the X server's pointer).
TEST_F(WindowManagerTest, TheCardAndTheBlackboardStayAsTheyWereWhenTheLetterPopUpCloses) {
  auto image = [this](PictureBox& box) {
    return dynamic_cast<QtCanvasSurface*>(box.surface())->image();
  };
  QImage board, blackboard;
  Walk walk;
  toWords(walk)
      .pause(600)
      .then("marked page", toolbar("left"))
      .waitFor("cards", pageHas("Form1", "a[href=\"-+-e1c\"]"))
      .then("underline card", [this] { clickLink("a[href=\"-+-e1c\"]"); })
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

TEST_F(WindowManagerTest, TheSpeakingWindowAndTheLetterPopUpComeUpAboveTheMainWindow) {
  Walk walk;
  toWords(walk);
  ASSERT_EQ(walk.run(), "");
  ASSERT_TRUE(clickLink("a[href=\"bab\"]"));
  ASSERT_TRUE(WaitUntil([this] { return !run->app().state.CurrentWritingText.empty(); }));
  // The word's pop-ups would stay above the speaking window: Escape closes them.
  if (!weston) {
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "Escape"}), 0);
    ASSERT_TRUE(WaitUntil([this] { return !run->window("Form5") && !run->window("Form6"); }));
  }
  Walk speaking;
  speaking.then("open", panel("new")).waitFor("speaking window", run->isShown("frmNew"));
  ASSERT_EQ(speaking.run(), "");
  expectAboveTheMainWindow("frmNew");
  Walk letters;
  letters.then("close", panel("ope"))
      .waitFor("closed", [this] { return !run->window("frmNew"); })
      .waitFor("the toolbar's guard", [this] { return !form1().Timer5.isEnabled(); })
      .then("letters", toolbar("menu"))
      .waitFor("pop-up", run->isShown("Form2"))
      .then("look", [this] { expectAboveTheMainWindow("Form2"); })
      .then("close box", driver::ClickButton(*run, "Form2", "Commd1"))
      .waitFor("closed", [this] { return !run->window("Form2"); });
  ASSERT_EQ(letters.run(), "");
}

// The link pop-ups stay above the speaking window opened after them, and
// the learner closes them with a click on the picture and with Escape; the
// arrow keys turn pages as the toolbar's arrows do.
TEST_F(WindowManagerTest, TheLinkPopUpsStayAboveTheSpeakingWindowAndCloseOnAClickAndOnEscape) {
  Walk walk;
  toWords(walk);
  ASSERT_EQ(walk.run(), "");
  ASSERT_TRUE(clickLink("a[href=\"bab\"]"));
  ASSERT_TRUE(WaitUntil([this] { return run->shown("Form5") && run->shown("Form6"); }));
  Walk speaking;
  speaking.then("open", panel("new"))
      .waitFor("speaking window", run->isShown("frmNew"))
      .pause(1000);
  ASSERT_EQ(speaking.run(), "");
  const std::vector<unsigned long> stacking = xServer.stacking();
  for (const char* popUp : {"Form5", "Form6"}) {
    EXPECT_GT(StackIndex(stacking, idOf(popUp)), StackIndex(stacking, idOf("frmNew"))) << popUp;
    EXPECT_GT(shownShare(popUp), 0.9) << popUp;
  }
  Walk closing;
  closing.then("close", panel("ope")).waitFor("closed", [this] { return !run->window("frmNew"); });
  ASSERT_EQ(closing.run(), "");
  // The pop-ups go back to the main window and are shown again over it.
  ASSERT_TRUE(WaitUntil([this] { return shownShare("Form6") > 0.9; }));

  const std::array<int, 4> picture = xServer.placeOf(idOf("Form6"));
  ASSERT_EQ(QProcess::execute("xdotool",
                              {"mousemove", "--sync", QString::number(picture[0] + picture[2] / 2),
                               QString::number(picture[1] + picture[3] / 2), "click", "1"}),
            0);
  EXPECT_TRUE(WaitUntil([this] { return !run->window("Form6"); })) << "a click on the picture";
  EXPECT_TRUE(run->shown("Form5"));

  ASSERT_TRUE(clickLink("a[href=\"ab\"]"));  // the focus is in the page again
  ASSERT_TRUE(WaitUntil([this] { return run->shown("Form5"); }));
  ASSERT_EQ(QProcess::execute("xdotool", {"key", "Escape"}), 0);
  EXPECT_TRUE(WaitUntil([this] { return !run->window("Form5"); })) << "Escape";

  const int page = run->app().state.CurrentLesson;
  for (const auto& [key, turn] :
       {std::pair{"Left", 1}, {"Right", -1}, {"Page_Down", 1}, {"Page_Up", -1}}) {
    const int before = run->app().state.CurrentLesson;
    WaitUntil([this] { return !form1().Timer5.isEnabled(); });  // the toolbar's guard
    ASSERT_EQ(QProcess::execute("xdotool", {"key", key}), 0);
    EXPECT_TRUE(WaitUntil([&] { return run->app().state.CurrentLesson == before + turn; })) << key;
    Walk loaded;
    loaded.waitFor("page", pageHas("Form1", "a"));
    ASSERT_EQ(loaded.run(), "") << key;
  }
  EXPECT_EQ(run->app().state.CurrentLesson, page);
}

}  // namespace
}  // namespace velora::platform::qt
