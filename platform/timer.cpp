/*
 * Keeps a timer's settings and hands both to the engine after each change, even when the value is
 * the same.
 */
#include "platform/timer.h"

namespace velora::platform {

Timer::Timer(Window& owner, std::string name, int intervalMs, bool enabled)
    : Control(owner, ControlKind::Timer, std::move(name)), interval_(intervalMs), on_(enabled) {
  setVisible(false);
}

Timer::~Timer() = default;

void Timer::setInterval(int ms) {
  interval_ = ms;
  changed(Property::Interval);
  if (engine_) engine_->update(on_, interval_);
}

void Timer::setOn(bool on) {
  on_ = on;
  changed(Property::Enabled);
  if (engine_) engine_->update(on_, interval_);
}

void Timer::raiseTick() {
  // An interval of 0 or less gives no tick even while on.
  if (on_ && interval_ > 0 && Tick) Tick();
}

void Timer::setEngine(std::unique_ptr<TimerEngine> engine) {
  engine_ = std::move(engine);
  // Brings a new engine up to date with settings made before it came.
  if (engine_) engine_->update(on_, interval_);
}

}  // namespace velora::platform
