#pragma once
// The X server's view of the windows, through a connection of the test's own
// ($DISPLAY). Kept apart from Qt: Xlib's macros clash with Qt's names.
#include <array>
#include <vector>

namespace velora::platform::qt {

class XWindows {
 public:
  XWindows();
  ~XWindows();
  XWindows(const XWindows&) = delete;
  XWindows& operator=(const XWindows&) = delete;
  explicit operator bool() const { return display_ != nullptr; }

  // The managed windows, bottom first, as the window manager stacks them
  // (_NET_CLIENT_LIST_STACKING).
  std::vector<unsigned long> stacking() const;
  // The window a window is transient for (WM_TRANSIENT_FOR); 0 for none.
  unsigned long transientFor(unsigned long window) const;
  // Whether the window's _NET_WM_STATE holds the state ("_NET_WM_STATE_ABOVE").
  bool hasState(unsigned long window, const char* state) const;
  // Where the server has a window's inside: left, top on the root window,
  // width, height (all 0 when it has no such window).
  std::array<int, 4> placeOf(unsigned long window) const;

 private:
  void* display_;
};

}  // namespace velora::platform::qt
