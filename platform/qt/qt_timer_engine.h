#pragma once
// A window timer on a QTimer. With the classic pace, ticks fall on a clock of
// 15.625 ms: each interval is rounded up to whole clock steps and the ticks
// keep to that schedule, skipping the ones a slow handler missed.
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

#include "platform/qt/qt_toolkit.h"
#include "platform/timer.h"

namespace velora::platform::qt {

// The period a timer of intervalMs ticks at, in milliseconds.
double TickPeriod(int intervalMs, TimerPace pace);

class QtTimerEngine : public TimerEngine {
 public:
  QtTimerEngine(Timer& timer, TimerPace pace);
  ~QtTimerEngine() override;
  void update(bool enabled, int intervalMs) override;

 private:
  void tick();
  void armNext();

  Timer& timer_;
  TimerPace pace_;
  QTimer shot_;
  QElapsedTimer clock_;
  double period_ = 0;
  double nextDue_ = 0;
  uint64_t generation_ = 0;  // changes whenever the timer is switched or set
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velora::platform::qt
