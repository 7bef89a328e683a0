#pragma once
// For the Qt platform's tests: a window the test fills with controls, waiting
// on the event loop, scripts in a page, and Windows paths of test files.
#include <QPointF>
#include <QSize>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/host/file_system.h"
#include "platform/window.h"

class QWebEngineView;

namespace velora::platform::qt::testing {

class TestWindow : public Window {
 public:
  explicit TestWindow(Toolkit& toolkit, ScaleMode mode = ScaleMode::Pixels)
      : Window(toolkit, "TestForm") {
    setScaleMode(mode);
    move(0, 0, 640 * 15, 480 * 15);
  }
  template <class T, class... Args>
  T& make(Args&&... args) {
    return add<T>(std::forward<Args>(args)...);
  }
};

// A test program's run: a QApplication on the offscreen platform (unless
// another is asked for) whose screen has that size in logical pixels, with the
// web engine prepared, then the tests. The test programs' main()
// (qt_testing_main.cpp) runs them on the design's 800 x 600.
int RunQtTests(int argc, char** argv, int widthPx, int heightPx, int devicePixelRatio = 1);

// Runs the event loop until done() holds or the bound (ms) passes; the
// result of done() at the end.
bool WaitUntil(const std::function<bool()>& done, int boundMs = 20000);

// Runs script in the page and waits for its result. Lesson pages run no
// script of their own: the tests reach them from the application's world.
QVariant RunScript(QWebEnginePage& page, const QString& script,
                   quint32 world = QWebEngineScript::MainWorld);

// A script (of any world): whether the page's SWF movie plays (the SWF
// player's host page says so).
inline constexpr char kSwfMoviePlaying[] = "document.documentElement.dataset.swf === 'playing'";

// A learner's click (mouse press and release) in a web view at a point of
// an SWF movie's stage: the movie (stage x stage pixels) is shown scaled to
// fit the view and centred, as the player shows it.
void ClickMovieStage(QWebEngineView& view, QSize stage, QPointF at);

// Windows path of a host file, through the test drives.
std::string WindowsPath(const FileSystem& files, const std::filesystem::path& host);

}  // namespace velora::platform::qt::testing
