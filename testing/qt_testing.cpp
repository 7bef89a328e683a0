/*
 * Runs Google Test inside a Qt application and gives tests the means to drive web views from the
 * thread that owns the event loop. WaitUntil blocks by pumping events, and RunScript uses it to
 * turn a page's asynchronous callback into a return value. RunQtTests sets up the screen and the
 * web engine before it creates the QApplication.
 */
#include "testing/qt_testing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <optional>

#include "driver/offscreen_screen.h"
#include "platform/qt/web_engine_setup.h"

namespace velora::platform::qt::testing {

bool WaitUntil(const std::function<bool()>& done, int boundMs) {
  QElapsedTimer clock;
  clock.start();
  QTimer tick;
  // WaitForMoreEvents sleeps until something arrives; this 5 ms tick wakes it, so done() and the
  // bound are rechecked in an idle program.
  tick.start(5);
  // processEvents rather than exec(): exec() returns at once once the
  // program has asked its loops to end.
  while (!done() && clock.elapsed() < boundMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  return done();
}

void ClickMovieStage(QWebEngineView& view, QSize stage, QPointF at) {
  // The smaller ratio fits the whole stage. A 400 x 300 stage in a 1000 x 600 view gets scale 2
  // and origin (100, 0), so stage point (10, 10) is clicked at (120, 20).
  const double scale =
      std::min(view.width() / double(stage.width()), view.height() / double(stage.height()));
  const QPointF origin((view.width() - stage.width() * scale) / 2,
                       (view.height() - stage.height() * scale) / 2);
  const QPoint point = (origin + at * scale).toPoint();
  QWidget* target = view.focusProxy() ? view.focusProxy() : &view;
  QTest::mouseMove(target, point);
  QTest::mousePress(target, Qt::LeftButton, {}, point);
  QTest::mouseRelease(target, Qt::LeftButton, {}, point, 50);
}

QVariant RunScript(QWebEnginePage& page, const QString& script, quint32 world) {
  std::optional<QVariant> result;
  page.runJavaScript(script, world, [&result](const QVariant& value) { result = value; });
  WaitUntil([&] { return result.has_value(); });
  return result.value_or(QVariant());
}

std::string WindowsPath(const FileSystem& files, const std::filesystem::path& host) {
  return files.fromHost(host).value_or("");
}

}  // namespace velora::platform::qt::testing

int velora::platform::qt::testing::RunQtTests(int argc, char** argv, int widthPx, int heightPx,
                                              int devicePixelRatio) {
  driver::UseOffscreenScreen(widthPx, heightPx, devicePixelRatio);
  PrepareWebEngine();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Views handed to deleteLater go before the web engine's profile.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return result;
}
