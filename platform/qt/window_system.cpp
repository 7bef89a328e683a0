/*
 * Picks Qt's platform by early returns: a non-empty QT_QPA_PLATFORM or a session without signs of
 * Wayland leaves everything as it is.
 */
#include "platform/qt/window_system.h"

#include <QByteArray>
#include <iostream>

namespace velora::platform::qt {

void ChooseWindowSystem() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
  // Either sign is enough, so a session type of wayland counts even with WAYLAND_DISPLAY unset.
  const bool wayland =
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
  if (!wayland) return;
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    return;
  }
  std::cerr << "Velora: this Wayland session has no Xwayland (DISPLAY is not set): running on "
               "Qt's Wayland platform where it is installed; there the compositor places the "
               "windows and the display mode stays as it is\n";
}

}  // namespace velora::platform::qt
