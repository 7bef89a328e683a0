#pragma once
// The headless window toolkit: deterministic, for tests and scripted runs.
//
// - A virtual clock: nothing happens with time unless advance() is called.
//   Timer ticks fire in due order (ties in the order the timers were switched
//   on); a tick that lets events run (doEvents) sees the other ticks due by
//   then, never its own timer again.
// - post() queues a task for the next turn; doEvents() runs one turn: the
//   tasks queued before it started, then the ticks due now.
// - Message and input boxes are recorded and answered from queues the test
//   fills (an unanswered message box is answered OK, an input box cancelled).
// - Modal loops run while their window is shown; when nothing is due they ask
//   the modal driver for the next step (a test or a script), and leave when
//   there is none, so a test can never hang in one.
// - Browsers, movie and media players get recording engines
//   (headless_browser.h, headless_movie.h, headless_media.h); picture boxes a
//   surface from the canvas factory when one is set.
// - Window focus follows show() and setFocus(); hiding or destroying the
//   focused window leaves no window focused.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/headless/headless_services.h"
#include "platform/toolkit.h"

namespace velora::platform {
class Browser;
class Timer;
}  // namespace velora::platform

namespace velora::platform::headless {

// When a headless browser raises the events of a navigation it was told to make.
enum class BrowserEvents {
  AtOnce,    // inside navigate(): before-navigation, then document-complete
  NextTurn,  // before-navigation on the next turn, document-complete on the one after
  Manual,    // none: the test raises them
};

struct ShownBox {
  bool input = false;  // an input box, else a message box
  std::string text;    // message or prompt
  std::string title;
  std::string answer;  // button number, or the text typed ("" when cancelled)
  uint64_t order = NextEventOrder();
};

class HeadlessToolkit : public Toolkit {
 public:
  HeadlessToolkit();
  ~HeadlessToolkit() override;

  // Toolkit
  std::unique_ptr<WindowPeer> createWindowPeer(Window& window) override;
  void attach(Control& control) override;
  void doEvents() override;
  void post(std::function<void()> task) override;
  void runModal(Window& window, const std::shared_ptr<bool>& alive) override;
  void showProgress(const std::string& text) override { progressLines_.push_back(text); }
  void writeDiagnostic(const std::string& line) override { diagnostics_.push_back(line); }
  void setMousePointer(int pointer) override;
  int mousePointer() const override { return mousePointer_; }
  Screen screen() const override { return screen_; }
  void quit() override;
  bool quitting() const override { return quitting_; }
  int messageBox(const std::string& text, int buttons, const std::string& title) override;
  bool inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                std::string& answer) override;

  // Virtual clock, milliseconds since the toolkit was made.
  int64_t now() const { return now_; }
  // Moves the clock on by ms, running every tick and task that falls due.
  void advance(int64_t ms);
  // Runs turns until no task is queued and no tick is due (bounded).
  void settle();

  void setScreenPixels(int widthPx, int heightPx);
  void setScreen(const Screen& screen) { screen_ = screen; }
  // Every pointer set, in order.
  const std::vector<int>& pointerHistory() const { return pointerHistory_; }
  // Every progress line shown, in order ("" when it was taken away).
  const std::vector<std::string>& progressLines() const { return progressLines_; }
  const std::vector<std::string>& diagnostics() const { return diagnostics_; }

  void setBrowserEvents(BrowserEvents mode) { browserEvents_ = mode; }
  BrowserEvents browserEvents() const { return browserEvents_; }

  // Whether a movie file exists (Windows path): decides a movie's ready state.
  // Without a probe every movie loads.
  void setMovieProbe(std::function<bool(const std::string&)> probe) {
    movieProbe_ = std::move(probe);
  }
  bool movieExists(const std::string& path) const { return !movieProbe_ || movieProbe_(path); }

  // Gives each picture box a drawing surface (none until set).
  using CanvasFactory = std::function<std::unique_ptr<CanvasSurface>()>;
  void setCanvasFactory(CanvasFactory factory) { canvasFactory_ = std::move(factory); }

  // Message and input boxes.
  const std::vector<ShownBox>& boxes() const { return boxes_; }
  void answerNextMessage(int button) { messageAnswers_.push_back(button); }
  void answerNextInput(bool ok, const std::string& text) { inputAnswers_.push_back({ok, text}); }

  // Asked for the next step when a modal loop has nothing due; returns false
  // when it has none (the loop then leaves).
  void setModalDriver(std::function<bool()> driver) { modalDriver_ = std::move(driver); }
  // Called at the start of every turn that doEvents runs (a script acting at
  // the moment the program lets events run).
  void setTurnObserver(std::function<void()> observer) { turnObserver_ = std::move(observer); }
  int modalDepth() const { return modalDepth_; }

  Window* focusedWindow() const { return focused_; }
  // The focus leaves the window for no other window of the program (the
  // learner clicked elsewhere); the window raises Deactivate.
  void blur(Window& window);
  // Window peers report here.
  void windowShown(Window& window);
  void windowHidden(Window& window);
  void windowFocused(Window& window);
  void windowGone(Window& window);

  // Timer engines report here.
  uint64_t scheduleTimer(Timer& timer, int intervalMs);
  void cancelTimer(uint64_t id);

 private:
  struct TimerEntry {
    Timer* timer;
    int64_t due;
    uint64_t order;
    bool ticking = false;
  };
  bool hasWorkNow() const;
  // Fires the earliest due tick at or before `limit`; false when none.
  bool fireNextDue(int64_t limit);
  void runQueuedTasks();

  int64_t now_ = 0;
  uint64_t nextTimerId_ = 1;
  uint64_t nextOrder_ = 1;
  std::map<uint64_t, TimerEntry> timers_;
  std::deque<std::function<void()>> tasks_;
  bool quitting_ = false;
  int mousePointer_ = kPointerDefault;
  std::vector<int> pointerHistory_;
  std::vector<std::string> progressLines_;
  std::vector<std::string> diagnostics_;
  Screen screen_{800 * 15, 600 * 15, 15, 15};
  BrowserEvents browserEvents_ = BrowserEvents::NextTurn;
  std::function<bool(const std::string&)> movieProbe_;
  CanvasFactory canvasFactory_;
  std::vector<ShownBox> boxes_;
  std::deque<int> messageAnswers_;
  std::deque<std::pair<bool, std::string>> inputAnswers_;
  std::function<bool()> modalDriver_;
  std::function<void()> turnObserver_;
  int modalDepth_ = 0;
  Window* focused_ = nullptr;
};

}  // namespace velora::platform::headless
