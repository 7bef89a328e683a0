/*
 * Asks the X server about stacking, owners, states and places over one connection, opened by the
 * constructor and closed by the destructor. Each query stands alone and copies its answer into
 * plain values before freeing Xlib's buffer. Test the object first, since the queries pass the
 * connection on unchecked.
 */
#include "e2e/desktop/x_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace velora::platform::qt {
namespace {

Display* Of(void* display) { return static_cast<Display*>(display); }

}  // namespace

XWindows::XWindows() : display_(XOpenDisplay(nullptr)) {}

XWindows::~XWindows() {
  if (display_) XCloseDisplay(Of(display_));
}

std::vector<unsigned long> XWindows::stacking() const {
  std::vector<unsigned long> windows;
  Display* display = Of(display_);
  // True looks the name up without creating it: None means no client has used it yet, and the list
  // stays empty.
  const Atom property = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", True);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  if (property == None ||
      XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 4096, False, XA_WINDOW,
                         &type, &format, &count, &left, &data) != Success)
    return windows;
  if (data && format == 32) {
    // Format 32 comes as longs.
    const auto* ids = reinterpret_cast<const unsigned long*>(data);
    windows.assign(ids, ids + count);
  }
  if (data) XFree(data);
  return windows;
}

unsigned long XWindows::transientFor(unsigned long window) const {
  ::Window owner = 0;
  return XGetTransientForHint(Of(display_), window, &owner) ? owner : 0;
}

bool XWindows::hasState(unsigned long window, const char* state) const {
  Display* display = Of(display_);
  const Atom property = XInternAtom(display, "_NET_WM_STATE", True);
  // A state name the server does not know cannot be set on a window, so the answer is false
  // without reading the property.
  const Atom wanted = XInternAtom(display, state, True);
  if (property == None || wanted == None) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 64, False, XA_ATOM, &type, &format, &count,
                         &left, &data) != Success)
    return false;
  bool found = false;
  if (data && format == 32) {
    const auto* atoms = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) found = found || atoms[i] == wanted;
  }
  if (data) XFree(data);
  return found;
}

std::array<int, 4> XWindows::placeOf(unsigned long window) const {
  Display* display = Of(display_);
  ::Window root = 0, child = 0;
  int x = 0, y = 0, left = 0, top = 0;
  unsigned int width = 0, height = 0, border = 0, depth = 0;
  // Inside a window manager's frame, x and y are relative to that frame, so the window's own
  // corner is translated to the root: a frame at 100, 50 holding the window at 4, 24 gives 104,
  // 74.
  if (!XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) ||
      !XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child))
    return {0, 0, 0, 0};
  return {left, top, int(width), int(height)};
}

}  // namespace velora::platform::qt
