#pragma once
// The display mode on X11. The first change starts a guard process
// (velora-display-guard) that holds the size the screen had; when this
// program ends in any way (exit, a signal, a crash, being killed) the guard
// sets that size back. The program's own restore at exit makes the guard's
// work a no-op. A change that fails says so on stderr (once) and returns
// false; the windows are then shown on the scaled stage (stage.h).
#include <optional>
#include <string>

#include "platform/qt/xrandr_screen.h"
#include "platform/services.h"

namespace velora::platform::qt {

class XRandrDisplayMode : public DisplayMode {
 public:
  // guardProgram: host path of velora-display-guard.
  explicit XRandrDisplayMode(std::string guardProgram);
  ~XRandrDisplayMode() override;

  std::vector<std::pair<int, int>> modes() override;
  std::pair<int, int> current() override;
  bool change(int widthPx, int heightPx) override;

 private:
  void startGuard();

  std::string guardProgram_;
  XRandrScreen screen_;
  int guardPipe_ = -1;  // write end; the guard restores when it closes
  bool reported_ = false;
};

}  // namespace velora::platform::qt
