/*
 * Runs a window timer as a chain of single shots, each armed for a due time on an elapsed-time
 * clock, so late delivery does not add up. update() starts the schedule, tick() raises the event
 * and armNext() picks the next due time still ahead.
 */
#include "platform/qt/qt_timer_engine.h"

#include <cmath>

namespace velora::platform::qt {

namespace {
constexpr double kClassicClockMs = 15.625;
}

double TickPeriod(int intervalMs, TimerPace pace) {
  if (pace == TimerPace::Exact) return intervalMs;
  // 50 ms is 3.2 clock steps, rounded up to 4: 62.5 ms.
  return std::ceil(intervalMs / kClassicClockMs) * kClassicClockMs;
}

QtTimerEngine::QtTimerEngine(Timer& timer, TimerPace pace) : timer_(timer), pace_(pace) {
  shot_.setSingleShot(true);
  shot_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&shot_, &QTimer::timeout, [this] { tick(); });
  clock_.start();
}

QtTimerEngine::~QtTimerEngine() { *alive_ = false; }

void QtTimerEngine::update(bool enabled, int intervalMs) {
  ++generation_;
  shot_.stop();
  if (!enabled || intervalMs <= 0) return;
  period_ = TickPeriod(intervalMs, pace_);
  nextDue_ = double(clock_.nsecsElapsed()) / 1e6 + period_;
  armNext();
}

void QtTimerEngine::armNext() {
  const double now = double(clock_.nsecsElapsed()) / 1e6;
  while (nextDue_ <= now) nextDue_ += period_;
  shot_.start(std::max(0, int(std::lround(nextDue_ - now))));
}

void QtTimerEngine::tick() {
  // Copied to the stack because the handler may destroy this object; members can be read again
  // only if alive still holds true.
  const uint64_t generation = generation_;
  const std::shared_ptr<bool> alive = alive_;
  nextDue_ += period_;
  timer_.raiseTick();
  // The handler may have ended the timer with its window, or switched it.
  if (*alive && generation == generation_) armNext();
}

}  // namespace velora::platform::qt
