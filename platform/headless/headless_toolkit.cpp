/*
 * Simulates windows, timers, tasks and dialogs on one thread of control with a clock that moves
 * only by request. Window peers and timer engines call back into the toolkit, which holds the
 * focus, the timer table and the task queue. Work runs in turns: doEvents takes queued tasks and
 * then due ticks, and settle, advance and runModal repeat such steps until nothing is left, the
 * time is used up or the window closes. Once quit is called, these loops stop starting work. The
 * toolkit must outlive its windows and timers, whose helpers hold references to it.
 */
#include "platform/headless/headless_toolkit.h"

#include "platform/browser.h"
#include "platform/headless/headless_browser.h"
#include "platform/headless/headless_media.h"
#include "platform/headless/headless_movie.h"
#include "platform/media_player.h"
#include "platform/movie_player.h"
#include "platform/timer.h"

namespace velora::platform::headless {
namespace {

// Runaway guard for settle() and modal loops: a chain of tasks that keeps
// posting itself must not hang a test.
constexpr int kMaxTurns = 100000;

// Turns a window's show, hide and focus changes into toolkit focus updates. The destructor reports
// too, so the toolkit doesn't keep a pointer to a destroyed window as the focused one.
class HeadlessWindowPeer : public WindowPeer {
 public:
  HeadlessWindowPeer(HeadlessToolkit& toolkit, Window& window)
      : toolkit_(toolkit), window_(window) {}
  ~HeadlessWindowPeer() override { toolkit_.windowGone(window_); }
  void show() override { toolkit_.windowShown(window_); }
  void hide() override { toolkit_.windowHidden(window_); }
  void propertyChanged(Window& window, WindowProperty property) override {
    if (property == WindowProperty::Focus) toolkit_.windowFocused(window);
  }

 private:
  HeadlessToolkit& toolkit_;
  Window& window_;
};

// Holds at most one entry in the toolkit's timer table; id 0 means none is scheduled.
class HeadlessTimerEngine : public TimerEngine {
 public:
  HeadlessTimerEngine(HeadlessToolkit& toolkit, Timer& timer) : toolkit_(toolkit), timer_(timer) {}
  ~HeadlessTimerEngine() override { toolkit_.cancelTimer(id_); }
  void update(bool enabled, int intervalMs) override {
    // Cancelling first makes each update start a full new interval with a new place among equal
    // due times, even when the timer was already on.
    toolkit_.cancelTimer(id_);
    id_ = enabled && intervalMs > 0 ? toolkit_.scheduleTimer(timer_, intervalMs) : 0;
  }

 private:
  HeadlessToolkit& toolkit_;
  Timer& timer_;
  uint64_t id_ = 0;
};

}  // namespace

HeadlessToolkit::HeadlessToolkit() = default;

HeadlessToolkit::~HeadlessToolkit() {
  // Queued tasks may hold windows; they go while the toolkit is still whole.
  std::deque<std::function<void()>> tasks;
  // Swapped out before clearing, so a destructor that posts a task adds to tasks_ and not to the
  // deque being emptied.
  tasks.swap(tasks_);
  tasks.clear();
}

std::unique_ptr<WindowPeer> HeadlessToolkit::createWindowPeer(Window& window) {
  return std::make_unique<HeadlessWindowPeer>(*this, window);
}

void HeadlessToolkit::attach(Control& control) {
  // The casts below rely on kind() matching the control's real class.
  switch (control.kind()) {
    case ControlKind::Timer: {
      auto& timer = static_cast<Timer&>(control);
      timer.setEngine(std::make_unique<HeadlessTimerEngine>(*this, timer));
      break;
    }
    case ControlKind::Browser: {
      auto& browser = static_cast<Browser&>(control);
      browser.setEngine(std::make_unique<HeadlessBrowserEngine>(*this, browser));
      break;
    }
    case ControlKind::MoviePlayer:
      static_cast<MoviePlayer&>(control).setEngine(std::make_unique<HeadlessMovieEngine>(*this));
      break;
    case ControlKind::MediaPlayer:
      static_cast<MediaPlayer&>(control).setEngine(std::make_unique<HeadlessMediaEngine>());
      break;
    case ControlKind::PictureBox:
      // A factory set later does not reach picture boxes already attached.
      if (canvasFactory_) static_cast<PictureBox&>(control).setSurface(canvasFactory_());
      break;
    default:
      break;
  }
}

void HeadlessToolkit::setMousePointer(int pointer) {
  mousePointer_ = pointer;
  pointerHistory_.push_back(pointer);
}

void HeadlessToolkit::setScreenPixels(int widthPx, int heightPx) {
  // Sizes are kept in twips: at 15 per pixel, 1024 by 768 becomes 15360 by 11520.
  screen_.widthTwips = widthPx * screen_.twipsPerPixelX;
  screen_.heightTwips = heightPx * screen_.twipsPerPixelY;
}

uint64_t HeadlessToolkit::scheduleTimer(Timer& timer, int intervalMs) {
  uint64_t id = nextTimerId_++;
  timers_[id] = TimerEntry{&timer, now_ + intervalMs, nextOrder_++};
  return id;
}

void HeadlessToolkit::cancelTimer(uint64_t id) {
  if (id) timers_.erase(id);
}

bool HeadlessToolkit::fireNextDue(int64_t limit) {
  auto best = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    const TimerEntry& e = it->second;
    // A timer whose handler is still running is passed over, which stops a nested doEvents from
    // entering the same handler again.
    if (e.ticking || e.due > limit) continue;
    if (best == timers_.end() || e.due < best->second.due ||
        (e.due == best->second.due && e.order < best->second.order))
      best = it;
  }
  if (best == timers_.end()) return false;
  uint64_t id = best->first;
  TimerEntry& entry = best->second;
  // An overdue entry fires at the present time; the clock is not set back to its due time.
  if (entry.due > now_) now_ = entry.due;
  // The next interval starts now; the handler may switch the timer off or on
  // again, which replaces this entry.
  entry.due = now_ + entry.timer->interval();
  // A new order number puts the timer behind others already waiting for the same due time.
  entry.order = nextOrder_++;
  entry.ticking = true;
  Timer* timer = entry.timer;
  timer->raiseTick();
  // Looked up again by id because the handler may have erased the entry, leaving the reference
  // above dangling. Ids are not reused, so a replacement entry is not mistaken for this one.
  auto again = timers_.find(id);
  if (again != timers_.end()) again->second.ticking = false;
  return true;
}

void HeadlessToolkit::runQueuedTasks() {
  std::deque<std::function<void()>> turn;
  // Taking the whole queue ends the turn at the tasks present now; what they post lands in tasks_
  // for a later turn. If a task quits, the rest of this turn is dropped.
  turn.swap(tasks_);
  while (!turn.empty() && !quitting_) {
    auto task = std::move(turn.front());
    turn.pop_front();
    task();
  }
}

void HeadlessToolkit::doEvents() {
  if (quitting_) return;
  if (turnObserver_) turnObserver_();
  runQueuedTasks();
  // A fired timer is due again only after its interval, so with a positive interval it cannot keep
  // this loop going at one clock time.
  while (!quitting_ && fireNextDue(now_)) {
  }
}

void HeadlessToolkit::post(std::function<void()> task) { tasks_.push_back(std::move(task)); }

bool HeadlessToolkit::hasWorkNow() const {
  if (!tasks_.empty()) return true;
  // Uses the same test as fireNextDue; counting a running timer would make settle, called from its
  // handler, spin without firing anything.
  for (const auto& [id, e] : timers_)
    if (!e.ticking && e.due <= now_) return true;
  return false;
}

void HeadlessToolkit::settle() {
  for (int turn = 0; turn < kMaxTurns && !quitting_ && hasWorkNow(); ++turn) doEvents();
}

void HeadlessToolkit::advance(int64_t ms) {
  if (quitting_ || ms < 0) return;
  const int64_t target = now_ + ms;
  for (int turn = 0; turn < kMaxTurns && !quitting_; ++turn) {
    // Tasks run between ticks, so one posted by a tick at 200 runs while the clock still reads
    // 200, before a tick due at 400.
    runQueuedTasks();
    if (quitting_ || !fireNextDue(target)) break;
  }
  // The clock reaches the target even if the last tick came earlier; settle then runs what remains
  // at that time.
  if (now_ < target) now_ = target;
  settle();
}

void HeadlessToolkit::runModal(Window& window, const std::shared_ptr<bool>& alive) {
  ++modalDepth_;
  for (int turn = 0; turn < kMaxTurns; ++turn) {
    // alive must be read first: the window may have been destroyed during the last turn, and then
    // visible() must not be called on it.
    if (!*alive || !window.visible() || quitting_) break;
    if (hasWorkNow()) {
      doEvents();
      continue;
    }
    // The driver is asked only when idle, so each of its steps has played out before the next one.
    if (!modalDriver_ || !modalDriver_()) break;
  }
  --modalDepth_;
}

void HeadlessToolkit::quit() { quitting_ = true; }

int HeadlessToolkit::messageBox(const std::string& text, int, const std::string& title) {
  int answer = kMsgOk;
  if (!messageAnswers_.empty()) {
    answer = messageAnswers_.front();
    messageAnswers_.pop_front();
  }
  boxes_.push_back(ShownBox{false, text, title, std::to_string(answer)});
  return answer;
}

bool HeadlessToolkit::inputBox(const std::string& prompt, const std::string& title,
                               const std::string& defaultText, std::string& answer) {
  bool ok = false;
  // Cleared up front so that a cancelled box does not leave the caller's earlier text in place.
  answer.clear();
  if (!inputAnswers_.empty()) {
    ok = inputAnswers_.front().first;
    answer = ok ? inputAnswers_.front().second : "";
    inputAnswers_.pop_front();
  }
  (void)defaultText;
  boxes_.push_back(ShownBox{true, prompt, title, answer});
  return ok;
}

void HeadlessToolkit::windowShown(Window& window) { windowFocused(window); }

void HeadlessToolkit::windowHidden(Window& window) {
  if (focused_ != &window) return;
  // Cleared before the window is told, so its handlers already see that nothing has the focus.
  focused_ = nullptr;
  window.focusChanged(false);
}

void HeadlessToolkit::blur(Window& window) { windowHidden(window); }

void HeadlessToolkit::windowFocused(Window& window) {
  if (focused_ == &window) return;
  Window* previous = focused_;
  // Set before either window is told, so a Deactivate handler that asks for the focused window
  // gets the new one.
  focused_ = &window;
  if (previous) previous->focusChanged(false);
  window.focusChanged(true);
}

void HeadlessToolkit::windowGone(Window& window) {
  // No focusChanged here: the call comes from the peer's destructor, as the window goes away.
  if (focused_ == &window) focused_ = nullptr;
}

}  // namespace velora::platform::headless
