#pragma once
// The X server's screen sizes through XRandR (the size list of the screen's
// configuration). Everything fails quietly where there is no X display or no
// XRandR: no sizes, no change.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct _XDisplay;

namespace velora::platform::qt {

class XRandrScreen {
 public:
  // displayName: as in $DISPLAY; empty takes $DISPLAY.
  explicit XRandrScreen(const std::string& displayName = "");
  ~XRandrScreen();
  XRandrScreen(const XRandrScreen&) = delete;
  XRandrScreen& operator=(const XRandrScreen&) = delete;

  bool usable() const { return display_ != nullptr; }
  std::vector<std::pair<int, int>> sizes();
  std::optional<std::pair<int, int>> current();
  // Switches to the listed size of exactly these pixels; false when there is
  // none or the server refused.
  bool set(int widthPx, int heightPx);

 private:
  ::_XDisplay* display_ = nullptr;
};

}  // namespace velora::platform::qt
