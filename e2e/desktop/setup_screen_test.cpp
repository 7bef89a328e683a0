// Setup's window on a screen of 1366 x 768 dots at the device pixel ratio the
// run gives (QT_SCALE_FACTOR 1, 1.5 or 2): centred on the screen in its
// logical pixels, with every button on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "installer/setup_window.h"
#include "platform/host/file_system.h"
#include "platform/host/host_program_runner.h"
#include "platform/qt/qt_toolkit.h"
#include "testing/qt_testing.h"
#include "testing/setup_rig.h"

namespace velora::installer {
namespace {

using platform::qt::QtToolkit;

QRect OnScreen(const QWidget& widget) {
  return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

TEST(SetupScreen, TheWindowIsCentredInLogicalPixelsWithItsButtonsOnTheScreen) {
  platform::FileSystem files{platform::DriveMap()};
  QtToolkit toolkit(files, platform::qt::TimerPace::Exact, platform::qt::Stage::Kind::Unscaled);
  platform::HostProgramRunner programs(files);
  testing::FakeInstallServices services;
  SetupWindow window(toolkit, files, programs, services, "Z:\\medium\\");
  window.Load();
  window.show();

  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
  EXPECT_NEAR(screen.width() * ratio, 1366, 1);
  const QRect shown = OnScreen(*QtToolkit::widgetOf(window));
  // The design's 4575 x 2325 twips are 305 x 155 pixels.
  EXPECT_EQ(shown.size(), QSize(305, 155));
  // Centred within the rounding of twips to pixels and the border's width.
  EXPECT_NEAR(shown.center().x(), screen.center().x(), 3);
  EXPECT_NEAR(shown.center().y(), screen.center().y(), 3);
  for (const platform::Control* button : {&window.Command1, &window.Command2, &window.Check1}) {
    const QRect rect = OnScreen(*QtToolkit::widgetOf(*button));
    EXPECT_TRUE(screen.contains(rect)) << button->name() << " at " << rect.x() << "," << rect.y();
    EXPECT_TRUE(shown.contains(rect)) << button->name();
  }
  // Escape reaches the window from its focused button and cancels.
  QWidget* exit = QtToolkit::widgetOf(window.Command2);
  exit->setFocus();
  QTest::keyClick(exit, Qt::Key_Escape);
  EXPECT_TRUE(toolkit.quitting());
}

}  // namespace
}  // namespace velora::installer

int main(int argc, char** argv) {
  return velora::platform::qt::testing::RunQtTests(argc, argv, 1366, 768);
}
