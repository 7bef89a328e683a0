/*
 * Checks the headless toolkit through real controls on a small window. Handlers append to a shared
 * log or bump a counter, and each test compares the result after moving the clock, running turns
 * or calling a control. Time stays at 0 until advance is called, so expected times are exact.
 * Engine records are read through EngineOf where the control itself does not show what it was
 * told.
 */
#include "platform/headless/headless_toolkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/browser.h"
#include "platform/headless/headless_browser.h"
#include "platform/headless/headless_media.h"
#include "platform/headless/headless_movie.h"
#include "platform/media_player.h"
#include "platform/movie_player.h"
#include "platform/timer.h"

namespace velora::platform::headless {
namespace {

class TestWindow : public Window {
 public:
  explicit TestWindow(Toolkit& toolkit, const std::string& name = "W") : Window(toolkit, name) {}
  template <class T, class... Args>
  T& make(Args&&... args) {
    return add<T>(std::forward<Args>(args)...);
  }
};

// The toolkit is declared before the window and so destroyed after it, because the window's peer
// and timer engines report to the toolkit from their destructors.
struct ToolkitTest : ::testing::Test {
  HeadlessToolkit toolkit;
  TestWindow window{toolkit};
  std::vector<std::string> log;
};

TEST_F(ToolkitTest, TimersFireOnlyWhenTheClockMovesInDueOrder) {
  Timer& slow = window.make<Timer>("Slow", 500, true);
  Timer& fast = window.make<Timer>("Fast", 200, true);
  slow.Tick = [&] { log.push_back("slow@" + std::to_string(toolkit.now())); };
  fast.Tick = [&] { log.push_back("fast@" + std::to_string(toolkit.now())); };
  // Neither call moves the clock, and the earliest tick is due at 200.
  toolkit.doEvents();
  toolkit.settle();
  EXPECT_TRUE(log.empty());
  toolkit.advance(600);
  // The fast timer is re-armed from each tick, giving 200, 400 and 600; the last fires because a
  // tick due exactly at the target is included.
  EXPECT_EQ(log, (std::vector<std::string>{"fast@200", "fast@400", "slow@500", "fast@600"}));
  EXPECT_EQ(toolkit.now(), 600);
}

TEST_F(ToolkitTest, EqualDueTimesFireInTheOrderTheTimersWereSwitchedOn) {
  // B is made first but A is switched on first, so an order based on creation would give B, A and
  // fail.
  Timer& b = window.make<Timer>("B", 100, false);
  Timer& a = window.make<Timer>("A", 100, false);
  a.Tick = [&] { log.push_back("A"); };
  b.Tick = [&] { log.push_back("B"); };
  a.setOn(true);
  b.setOn(true);
  toolkit.advance(100);
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
}

TEST_F(ToolkitTest, ATickThatLetsEventsRunSeesOtherDueTicksButNotItsOwn) {
  Timer& first = window.make<Timer>("First", 100, true);
  Timer& second = window.make<Timer>("Second", 100, true);
  first.Tick = [&] {
    log.push_back("first begins");
    // Both ticks are due at 100. The nested turn skips the running first timer and fires the
    // second, which is then re-armed for 200 and does not fire again here.
    toolkit.doEvents();
    log.push_back("first ends");
  };
  second.Tick = [&] { log.push_back("second"); };
  toolkit.advance(100);
  EXPECT_EQ(log, (std::vector<std::string>{"first begins", "second", "first ends"}));
}

TEST_F(ToolkitTest, SwitchingATimerOffInItsTickStopsIt) {
  Timer& once = window.make<Timer>("Once", 500, true);
  int ticks = 0;
  once.Tick = [&] {
    ++ticks;
    // The entry was already re-armed for 1000 when the handler began; switching off must remove
    // it, or 2000 ms would give four ticks.
    once.setOn(false);
  };
  toolkit.advance(2000);
  EXPECT_EQ(ticks, 1);
}

TEST_F(ToolkitTest, SwitchingOnAgainStartsAFreshInterval) {
  Timer& guard = window.make<Timer>("Guard", 500, true);
  int ticks = 0;
  guard.Tick = [&] { ++ticks; };
  toolkit.advance(300);
  // At 300 the tick was due at 500; switching on again moves it to 800. The clock then stops at
  // 600 with no tick, and at 800 with one.
  guard.setOn(true);
  toolkit.advance(300);
  EXPECT_EQ(ticks, 0);
  toolkit.advance(200);
  EXPECT_EQ(ticks, 1);
}

TEST_F(ToolkitTest, PostedTasksRunOnTheNextTurn) {
  toolkit.post([&] {
    log.push_back("one");
    // Posted while its turn is running, so it waits for the second doEvents.
    toolkit.post([&] { log.push_back("two"); });
  });
  EXPECT_TRUE(log.empty());
  toolkit.doEvents();
  EXPECT_EQ(log, std::vector<std::string>{"one"});
  toolkit.doEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"one", "two"}));
}

// One navigation and the full log expected at two moments: as soon as navigate has returned, and
// after settle. The "returned" entry shows which events came inside the call.
struct BrowserCase {
  BrowserEvents mode;
  bool cancel;
  std::vector<std::string> afterNavigate;
  std::vector<std::string> afterSettle;
};

class BrowserEventsTest : public ToolkitTest, public ::testing::WithParamInterface<BrowserCase> {};

TEST_P(BrowserEventsTest, RaisesTheEventsOfANavigationInTheChosenOrder) {
  const BrowserCase& c = GetParam();
  toolkit.setBrowserEvents(c.mode);
  Browser& browser = window.make<Browser>("WB1");
  browser.BeforeNavigate = [&](const std::string& url, bool& cancel) {
    log.push_back("before " + url);
    cancel = c.cancel;
  };
  browser.DocumentComplete = [&](const std::string& url) { log.push_back("complete " + url); };
  browser.navigate("C:\\a.htm");
  log.push_back("returned");
  EXPECT_EQ(log, c.afterNavigate);
  toolkit.settle();
  EXPECT_EQ(log, c.afterSettle);
  // The engine lists the request even when the handler cancelled it.
  EXPECT_EQ(EngineOf(browser)->navigations(), std::vector<std::string>{"C:\\a.htm"});
}

// Cancelling removes the complete event but not the before event that carried the request. In
// Manual mode settling adds nothing, since no events are queued.
INSTANTIATE_TEST_SUITE_P(
    Modes, BrowserEventsTest,
    ::testing::Values(
        BrowserCase{BrowserEvents::AtOnce,
                    false,
                    {"before C:\\a.htm", "complete C:\\a.htm", "returned"},
                    {"before C:\\a.htm", "complete C:\\a.htm", "returned"}},
        BrowserCase{BrowserEvents::NextTurn,
                    false,
                    {"returned"},
                    {"returned", "before C:\\a.htm", "complete C:\\a.htm"}},
        BrowserCase{BrowserEvents::NextTurn, true, {"returned"}, {"returned", "before C:\\a.htm"}},
        BrowserCase{BrowserEvents::AtOnce,
                    true,
                    {"before C:\\a.htm", "returned"},
                    {"before C:\\a.htm", "returned"}},
        BrowserCase{BrowserEvents::Manual, false, {"returned"}, {"returned"}}));

TEST_F(ToolkitTest, ACancelledNavigationKeepsTheDocumentShown) {
  toolkit.setBrowserEvents(BrowserEvents::AtOnce);
  Browser& browser = window.make<Browser>("WB1");
  browser.navigate("C:\\page.htm");
  // Set only after the first page has loaded, so that page stays as the location to keep.
  browser.BeforeNavigate = [](const std::string&, bool& cancel) { cancel = true; };
  // True here does not mean that the document changed: the navigation is cancelled and follow
  // still returns it.
  EXPECT_TRUE(EngineOf(browser)->follow("C:\\link"));
  EXPECT_EQ(browser.locationURL(), "C:\\page.htm");
}

TEST_F(ToolkitTest, MoviesAreReadyOnlyWhenTheirFileExists) {
  // Set before any movie is named, because readiness is decided at load time.
  toolkit.setMovieProbe([](const std::string& path) { return path == "C:\\there.Dll"; });
  MoviePlayer& movie = window.make<MoviePlayer>("Flash1");
  movie.setMovie("C:\\missing.Dll");
  EXPECT_EQ(movie.readyState(), kMovieNotLoaded);
  movie.setMovie("C:\\there.Dll");
  // Played after the second load, since loading resets the playing state.
  movie.play();
  EXPECT_EQ(movie.readyState(), kMovieLoaded);
  EXPECT_TRUE(EngineOf(movie)->playing());
  EXPECT_EQ(EngineOf(movie)->loads(),
            (std::vector<std::string>{"C:\\missing.Dll", "C:\\there.Dll"}));
}

TEST_F(ToolkitTest, TheMediaPlayerRecordsWhatItWasTold) {
  MediaPlayer& player = window.make<MediaPlayer>("mp1");
  player.open("C:\\a.wav");
  player.stop();
  // An empty name is still recorded, as "open " with its trailing space.
  player.open("");
  EXPECT_EQ(EngineOf(player)->calls(),
            (std::vector<std::string>{"open C:\\a.wav", "stop", "open "}));
}

TEST_F(ToolkitTest, MessageAndInputBoxesAreRecordedAndAnsweredInTurn) {
  // One answer is queued for each kind of box, so the second box of each kind shows the default.
  toolkit.answerNextMessage(2);
  toolkit.answerNextInput(true, "new name");
  EXPECT_EQ(toolkit.messageBox("first", kMsgOkOnly, ""), 2);
  EXPECT_EQ(toolkit.messageBox("second", kMsgOkOnly, ""), kMsgOk);
  std::string typed;
  EXPECT_TRUE(toolkit.inputBox("Name?", "Rename", "old", typed));
  EXPECT_EQ(typed, "new name");
  // typed still holds "new name" from the box before, so the empty text afterwards proves that
  // cancelling clears it.
  EXPECT_FALSE(toolkit.inputBox("Again?", "Rename", "old", typed));
  EXPECT_EQ(typed, "");
  // Both kinds share one list in the order shown: messages at 0 and 1, inputs at 2 and 3.
  ASSERT_EQ(toolkit.boxes().size(), 4u);
  EXPECT_EQ(toolkit.boxes()[0].text, "first");
  EXPECT_EQ(toolkit.boxes()[0].answer, "2");
  EXPECT_TRUE(toolkit.boxes()[2].input);
}

TEST_F(ToolkitTest, AModalLoopRunsItsDriverUntilTheWindowIsHidden) {
  TestWindow popup(toolkit, "Popup");
  int steps = 0;
  toolkit.setModalDriver([&] {
    ++steps;
    // The driver keeps returning true, so only hiding the window ends the loop. Visibility is
    // checked before the driver is asked again, which makes the count exactly 3.
    if (steps == 3) popup.hide();
    return true;
  });
  popup.showModal();
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(popup.modal());
}

TEST_F(ToolkitTest, AModalLoopWithoutADriverLeavesAtOnce) {
  TestWindow popup(toolkit, "Popup");
  popup.showModal();
  // The loop gives up with nothing to do, but leaving it does not hide the window.
  EXPECT_TRUE(popup.visible());
  EXPECT_EQ(toolkit.modalDepth(), 0);
}

TEST_F(ToolkitTest, FocusFollowsShowingAndRaisesDeactivate) {
  TestWindow other(toolkit, "Other");
  int deactivated = 0;
  window.Deactivate = [&] { ++deactivated; };
  window.show();
  EXPECT_EQ(toolkit.focusedWindow(), &window);
  other.show();
  EXPECT_EQ(toolkit.focusedWindow(), &other);
  // Showing the other window takes the focus from this one, which is its single deactivation.
  EXPECT_EQ(deactivated, 1);
  window.setFocus();
  EXPECT_TRUE(window.hasFocus());
}

TEST_F(ToolkitTest, NothingRunsAfterQuit) {
  Timer& timer = window.make<Timer>("T", 100, true);
  int ticks = 0;
  timer.Tick = [&] { ++ticks; };
  // Queued before quit, yet it must not run; the timer due at 100 must stay silent as well.
  toolkit.post([&] { ++ticks; });
  toolkit.quit();
  toolkit.advance(1000);
  toolkit.doEvents();
  EXPECT_EQ(ticks, 0);
}

TEST_F(ToolkitTest, BlurTakesTheFocusToNoWindowAndRaisesDeactivate) {
  window.Deactivate = [this] { log.push_back("deactivate"); };
  TestWindow other{toolkit, "Other"};
  window.show();
  toolkit.blur(other);  // not focused: nothing
  EXPECT_TRUE(log.empty());
  toolkit.blur(window);
  EXPECT_EQ(toolkit.focusedWindow(), nullptr);
  EXPECT_FALSE(window.hasFocus());
  EXPECT_EQ(log, std::vector<std::string>{"deactivate"});
}

TEST_F(ToolkitTest, WorkRunsOnceInsideTheNextOpeningOfAFile) {
  auto& player = window.make<MediaPlayer>("mp1");
  HeadlessMediaEngine& engine = *EngineOf(player);
  // Work reads the last call while the file is opening, so the call must be recorded before the
  // work runs. The empty open leaves the work waiting, a.wav uses it up, and b.wav finds none.
  engine.runWhileOpening([&] { log.push_back("during " + engine.calls().back()); });
  player.open("");  // releasing the file is no opening
  player.open("C:\\a.wav");
  player.open("C:\\b.wav");
  EXPECT_EQ(log, std::vector<std::string>{"during open C:\\a.wav"});
  ASSERT_EQ(engine.callOrders().size(), 3u);
  // Only the order is compared: the counter is shared with other records, so the values need not
  // start at 1 or be consecutive.
  EXPECT_LT(engine.callOrders()[0], engine.callOrders()[1]);
  EXPECT_LT(engine.callOrders()[1], engine.callOrders()[2]);
}

TEST_F(ToolkitTest, TheTurnObserverSeesEveryTurnBeforeItsTasks) {
  toolkit.setTurnObserver([this] { log.push_back("turn"); });
  toolkit.post([this] { log.push_back("task"); });
  toolkit.doEvents();
  toolkit.doEvents();
  // The second turn has no task left, and the observer is still called for it.
  EXPECT_EQ(log, (std::vector<std::string>{"turn", "task", "turn"}));
}

}  // namespace
}  // namespace velora::platform::headless
