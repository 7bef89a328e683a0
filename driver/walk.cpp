#include "driver/walk.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEngineScript>
#include <algorithm>
#include <memory>

namespace velora::platform::qt::driver {

Walk& Walk::then(std::string name, Action action) {
  steps_.push_back({std::move(name), std::move(action), nullptr, 0});
  return *this;
}

Walk& Walk::then(std::string name, Gesture gesture) {
  waitFor(name + " (ready)", std::move(gesture.ready));
  return then(std::move(name), std::move(gesture.action));
}

Walk& Walk::waitFor(std::string name, Check done, int boundMs) {
  steps_.push_back({std::move(name), nullptr, std::move(done), boundMs});
  return *this;
}

Walk& Walk::pause(int ms) {
  auto until = std::make_shared<QElapsedTimer>();
  then("pause", [until] { until->start(); });
  waitFor(
      "pause", [until, ms] { return until->elapsed() >= ms; }, ms + 1000);
  steps_.back().pauseMs = ms;
  return *this;
}

std::string Walk::run() {
  size_t next = 0;
  std::string failed;
  bool finished = false;
  QElapsedTimer waiting;
  waiting.start();
  bool actionQueued = false;
  const auto walking = std::make_shared<bool>(true);
  constexpr int kPollMs = 10;
  constexpr int kActionStartBoundMs = 30000;
  QTimer poll;
  poll.setInterval(kPollMs);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    poll.setInterval(kPollMs);
    // An action waits for its turn in the event loop; one that never gets it
    // fails the walk like a wait that runs out.
    if (actionQueued && waiting.elapsed() > kActionStartBoundMs) {
      failed = steps_[next - 1].name + " (never started)";
      finished = true;
    }
    while (!finished && !actionQueued && next < steps_.size()) {
      Step& step = steps_[next];
      if (step.action) {
        // Run from an event of its own: an action that opens a modal window
        // must not hold this poll up, or the walk could not go on inside it.
        ++next;
        actionQueued = true;
        waiting.restart();
        QTimer::singleShot(0, [&, action = step.action, walking] {
          if (!*walking) return;  // the walk has ended without it
          actionQueued = false;
          waiting.restart();
          action();
        });
        break;
      }
      if (step.done()) {
        ++next;
        waiting.restart();
        continue;
      }
      if (waiting.elapsed() > step.boundMs) {
        failed = step.name;
        finished = true;
      }
      // A pause began when the step before it ended.
      if (step.pauseMs > 0)
        poll.setInterval(std::max(kPollMs, step.pauseMs - int(waiting.elapsed())));
      break;
    }
    if (next == steps_.size() && !actionQueued) finished = true;
    if (finished) poll.stop();
  });
  poll.start();
  // processEvents rather than a nested exec(): after the program has asked
  // its event loops to end, exec() would return at once.
  while (!finished)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  *walking = false;
  return failed;
}

PageCondition::PageCondition(QWebEnginePage* page, QString script)
    : page_(page), script_(std::move(script)) {}

bool PageCondition::operator()() {
  if (!page_) return false;
  if (!state_->asked) {
    state_->asked = true;
    std::weak_ptr<State> state = state_;
    page_->runJavaScript("Boolean(" + script_ + ")", QWebEngineScript::ApplicationWorld,
                         [state](const QVariant& value) {
                           if (auto s = state.lock()) {
                             s->value = value.toBool();
                             s->asked = false;
                           }
                         });
  }
  return state_->value;
}

}  // namespace velora::platform::qt::driver
