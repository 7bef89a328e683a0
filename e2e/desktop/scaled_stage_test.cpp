// Windows and controls on a stage that is not the screen: the offscreen
// screen of this program is 1280 x 800 pixels at a device pixel ratio of 2
// (640 x 400 logical pixels, like QT_SCALE_FACTOR=2), so the design's
// 800 x 600 is shown at 2/3 of a logical pixel, centred, and the layout in
// device pixels is the one a 1280 x 800 screen at ratio 1 gets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "platform/canvas.h"
#include "platform/host/file_system.h"
#include "platform/qt/canvas/qt_canvas_surface.h"
#include "platform/qt/qt_toolkit.h"
#include "platform/qt/stage.h"
#include "platform/qt/window_peer.h"
#include "platform/window.h"
#include "testing/qt_testing.h"

namespace velora::platform::qt {
namespace {

class PixelWindow : public Window {
 public:
  explicit PixelWindow(Toolkit& toolkit) : Window(toolkit, "TestForm") {
    setScaleMode(ScaleMode::Pixels);
    setBorder(BorderStyle::None);
  }
  template <class T, class... Args>
  T& make(Args&&... args) {
    return add<T>(std::forward<Args>(args)...);
  }
};

// A rectangle in device pixels.
QRect Dots(const QRect& logical, double ratio) {
  return QRect((QPointF(logical.topLeft()) * ratio).toPoint(),
               (QSizeF(logical.size()) * ratio).toSize());
}

class ScaledStageTest : public ::testing::Test {
 protected:
  FileSystem files{DriveMap()};
  QtToolkit toolkit{files, TimerPace::Exact};
  const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
  // The stage of a 1280 x 800 screen at ratio 1: the layout to match.
  const StageFit plain = Stage::Fit(QRect(0, 0, 1280, 800));
};

TEST_F(ScaledStageTest, TheScreenIsTheDisplaysSizeUntilAWindowShowsThenTheStage) {
  ASSERT_EQ(ratio, 2);
  EXPECT_EQ(toolkit.screen().widthTwips, 1280 * 15);
  EXPECT_EQ(toolkit.screen().heightTwips, 800 * 15);
  PixelWindow window(toolkit);
  window.setState(WindowState::Maximized);
  window.show();
  EXPECT_EQ(toolkit.screen().widthTwips, 800 * 15);
  EXPECT_EQ(toolkit.screen().heightTwips, 600 * 15);
}

TEST_F(ScaledStageTest, AMaximisedWindowShowsTheStageCentredWithItsControlsAtTheStagesScale) {
  PixelWindow window(toolkit);
  window.setState(WindowState::Maximized);
  window.setBackColour(0x102030);
  Control& exit = window.make<Control>(ControlKind::Label, "Label1");
  exit.move(740, 560, 60, 40);  // the design's bottom-right corner
  Control& text = window.make<Control>(ControlKind::Button, "Command1");
  text.move(100, 50, 200, 30);
  text.setFont(Font{"DejaVu Sans", 12});
  window.show();
  auto* form = qobject_cast<FormWidget*>(QtToolkit::widgetOf(window));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->geometry(), QGuiApplication::primaryScreen()->geometry());
  const QRect stage(form->area()->mapToGlobal(QPoint(0, 0)), form->area()->size());
  EXPECT_EQ(stage.height(), 400);
  EXPECT_NEAR(Dots(stage, ratio).width(), plain.area.width(), 2);
  EXPECT_NEAR(Dots(stage, ratio).left(), plain.area.left(), 2);
  // The same place in device pixels as on the plain screen, within rounding.
  for (const Control* control : {&exit, &text}) {
    QWidget* widget = QtToolkit::widgetOf(*control);
    const QRect shown = Dots(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()), ratio);
    const QRect design(control->left(), control->top(), control->width(), control->height());
    const QRectF expected(QPointF(design.topLeft()) * plain.scale + QPointF(plain.area.topLeft()),
                          QSizeF(design.size()) * plain.scale);
    EXPECT_NEAR(shown.left(), expected.left(), 2) << control->name();
    EXPECT_NEAR(shown.top(), expected.top(), 2) << control->name();
    EXPECT_NEAR(shown.width(), expected.width(), 2) << control->name();
    EXPECT_NEAR(shown.height(), expected.height(), 2) << control->name();
    EXPECT_TRUE(Dots(QGuiApplication::primaryScreen()->geometry(), ratio).contains(shown))
        << control->name();
  }
  // Text of native controls at the stage's scale: 16 design pixels.
  EXPECT_EQ(QtToolkit::widgetOf(text)->font().pixelSize(), toolkit.stage().toStage(16));
  // Outside the stage the window's back colour.
  const QImage picture = form->grab().toImage();
  EXPECT_EQ(picture.pixelColor(1, 1), QColor(0x30, 0x20, 0x10));
}

TEST_F(ScaledStageTest, APopUpIsPlacedAndSizedOnTheStage) {
  PixelWindow popUp(toolkit);
  popUp.move(200 * 15, 150 * 15, 400 * 15, 300 * 15);  // centred in the design
  popUp.show();
  const QRect shown = QtToolkit::widgetOf(popUp)->geometry();
  const QRect stage = toolkit.stage().area();
  EXPECT_NEAR(shown.center().x(), stage.center().x(), 1);
  EXPECT_NEAR(shown.center().y(), stage.center().y(), 1);
  EXPECT_EQ(shown.size(), toolkit.stage().toStage(QRect(200, 150, 400, 300)).size());
}

TEST_F(ScaledStageTest, MouseAndCanvasesKeepDesignPixels) {
  PixelWindow window(toolkit);
  window.setState(WindowState::Maximized);
  PictureBox& board = window.make<PictureBox>("P2");
  board.move(30, 40, 300, 200);
  double atX = -1, atY = -1;
  board.MouseDown = [&](int, int, double x, double y) {
    atX = x;
    atY = y;
  };
  window.show();
  QWidget* widget = QtToolkit::widgetOf(board);
  // A press at the middle of the box's widget is the middle of its design.
  QTest::mousePress(widget, Qt::LeftButton, {}, widget->rect().center());
  EXPECT_NEAR(atX, 150, 2);
  EXPECT_NEAR(atY, 100, 2);
  // The canvas counts design pixels and keeps dots at the screen's resolution.
  board.Cls();
  auto* surface = dynamic_cast<QtCanvasSurface*>(board.surface());
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->widthPx(), 300);
  EXPECT_EQ(surface->heightPx(), 200);
  EXPECT_DOUBLE_EQ(surface->resolution(), toolkit.stage().scale() * ratio);
  EXPECT_NEAR(surface->image().width(), 300 * surface->resolution(), 1);
  // The box's drawing shows at the widget's device pixels one to one.
  EXPECT_NEAR(surface->image().width(), widget->width() * ratio, 2);
}

}  // namespace
}  // namespace velora::platform::qt

int main(int argc, char** argv) {
  return velora::platform::qt::testing::RunQtTests(argc, argv, 640, 400, 2);  // 1280 x 800 dots
}
