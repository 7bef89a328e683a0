#pragma once
// A window timer: while enabled it raises Tick every interval milliseconds.
// Switching it on (again) starts a fresh interval, as the classic timer did.
#include <functional>
#include <memory>

#include "platform/control.h"

namespace velora::platform {

class TimerEngine {
 public:
  virtual ~TimerEngine() = default;
  // Called whenever enabled or interval changes; the engine (re)schedules.
  virtual void update(bool enabled, int intervalMs) = 0;
};

class Timer : public Control {
 public:
  Timer(Window& owner, std::string name, int intervalMs, bool enabled);
  ~Timer() override;

  int interval() const { return interval_; }
  void setInterval(int ms);
  bool isEnabled() const { return on_; }
  void setOn(bool on);  // the classic Enabled property of a timer

  std::function<void()> Tick;
  // Raised by the engine; does nothing when the timer was switched off.
  void raiseTick();

  void setEngine(std::unique_ptr<TimerEngine> engine);

 private:
  int interval_;
  bool on_;
  std::unique_ptr<TimerEngine> engine_;
};

}  // namespace velora::platform
