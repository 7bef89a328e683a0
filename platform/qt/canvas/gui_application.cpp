#include "platform/qt/canvas/gui_application.h"

#include <QGuiApplication>
#include <cstdlib>

namespace velora::platform::qt {

void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "velora";
  static char* argv[] = {name, nullptr};
  // Kept for the whole process: tearing it down during static destruction
  // would outlive the font database it owns.
  new QGuiApplication(argc, argv);
}

}  // namespace velora::platform::qt
