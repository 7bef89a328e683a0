/*
 * Keeps one X connection for the object's lifetime and does its queries and changes over it. A
 * null display_ stands for both no connection and no XRandR, and each method checks it first.
 * current() and set() fetch a fresh configuration each time and must free it on the way out.
 */
#include "platform/qt/xrandr_screen.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace velora::platform::qt {

XRandrScreen::XRandrScreen(const std::string& displayName) {
  display_ = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
  if (!display_) return;
  int eventBase = 0, errorBase = 0;
  if (!XRRQueryExtension(display_, &eventBase, &errorBase)) {
    // Setting the pointer to null after closing makes usable() false and keeps the destructor from
    // closing the connection twice.
    XCloseDisplay(display_);
    display_ = nullptr;
  }
}

XRandrScreen::~XRandrScreen() {
  if (display_) XCloseDisplay(display_);
}

std::vector<std::pair<int, int>> XRandrScreen::sizes() {
  std::vector<std::pair<int, int>> result;
  if (!display_) return result;
  int count = 0;
  // The list belongs to Xlib, so it is copied and not freed.
  XRRScreenSize* list = XRRSizes(display_, DefaultScreen(display_), &count);
  for (int i = 0; i < count; ++i) result.emplace_back(list[i].width, list[i].height);
  return result;
}

std::optional<std::pair<int, int>> XRandrScreen::current() {
  if (!display_) return std::nullopt;
  XRRScreenConfiguration* config = XRRGetScreenInfo(display_, DefaultRootWindow(display_));
  if (!config) return std::nullopt;
  Rotation rotation = 0;
  const SizeID index = XRRConfigCurrentConfiguration(config, &rotation);
  int count = 0;
  XRRScreenSize* list = XRRConfigSizes(config, &count);
  std::optional<std::pair<int, int>> size;
  // The list lives inside config, so the size is copied out before that is freed; an index outside
  // the list gives no size.
  if (index < count) size = std::pair{list[index].width, list[index].height};
  XRRFreeScreenConfigInfo(config);
  return size;
}

bool XRandrScreen::set(int widthPx, int heightPx) {
  if (!display_) return false;
  const Window root = DefaultRootWindow(display_);
  XRRScreenConfiguration* config = XRRGetScreenInfo(display_, root);
  if (!config) return false;
  Rotation rotation = 0;
  // Read only for the rotation, which is passed on so that a change of size leaves it alone.
  XRRConfigCurrentConfiguration(config, &rotation);
  int count = 0;
  XRRScreenSize* list = XRRConfigSizes(config, &count);
  bool done = false;
  for (int i = 0; i < count && !done; ++i) {
    if (list[i].width != widthPx || list[i].height != heightPx) continue;
    // The position in the list is the size's id: with 800x600 listed second, SizeID 1 is asked
    // for.
    done = XRRSetScreenConfig(display_, config, root, SizeID(i), rotation, CurrentTime) == Success;
  }
  XRRFreeScreenConfigInfo(config);
  // Waits until the server has handled the requests sent so far.
  XSync(display_, False);
  return done;
}

}  // namespace velora::platform::qt
