// A canvas kept at more dots than pixels (a scaled stage): coordinates stay
// the canvas's pixels, the ink is as fine as the dots.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/qt/canvas/display_fonts.h"
#include "platform/qt/canvas/gui_application.h"
#include "platform/qt/canvas/qt_canvas_surface.h"

// The test font at 75 points (100 pixels): "A" is a box 50 pixels wide from
// the baseline (80 below the print position) up 70 pixels.

namespace velora::platform::qt {
namespace {

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kWhite = Rgb(255, 255, 255);

class CanvasResolutionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureGuiApplication();
    ASSERT_EQ(LoadDisplayFonts(QFileInfo(VELORA_TEST_FONT).absolutePath()), 1);
  }
  static QtCanvasSurface Canvas(double resolution) {
    QtCanvasSurface canvas(300, 200);
    canvas.setResolution(resolution);
    canvas.fill(kBlack);
    return canvas;
  }
  Font glyphFont{"VeloraTestGlyphs", 75};
};

TEST_F(CanvasResolutionTest, TextIsPlacedInPixelsAndDrawnInDots) {
  for (double resolution : {1.0, 2.0, 1.5}) {
    QtCanvasSurface canvas = Canvas(resolution);
    EXPECT_EQ(canvas.widthPx(), 300);
    EXPECT_EQ(canvas.heightPx(), 200);
    EXPECT_EQ(canvas.image().width(), int(300 * resolution));
    canvas.drawText(20, 30, "A", glyphFont, kWhite);
    // The box: x 20..70, y 40..110 in pixels.
    EXPECT_EQ(canvas.pixel(21, 41), kWhite) << resolution;
    EXPECT_EQ(canvas.pixel(69, 109), kWhite) << resolution;
    EXPECT_EQ(canvas.pixel(19, 41), kBlack) << resolution;
    EXPECT_EQ(canvas.pixel(70, 60), kBlack) << resolution;
    // Its left edge falls on the dot of pixel 20's start, with nothing
    // smeared over the dot before it: drawn at the dots, not enlarged.
    const QImage& dots = canvas.image();
    const int edge = int(20 * resolution), row = int(60 * resolution);
    EXPECT_EQ(dots.pixelColor(edge, row), QColor(Qt::white)) << resolution;
    EXPECT_EQ(dots.pixelColor(edge - 1, row), QColor(Qt::black)) << resolution;
  }
}

TEST_F(CanvasResolutionTest, SquaresAreCopiedInPixelsAtTheDots) {
  QtCanvasSurface source = Canvas(2);
  QtCanvasSurface target = Canvas(2);
  source.drawLine(10.25, 10, 10.25, 30, kWhite, 1);  // a quarter pixel in: one dot column
  target.copySquareFrom(source, 0, 0, 40, 40, 100, 50, 255);
  const QImage& dots = target.image();
  int lit = 0;
  for (int x = 0; x < dots.width(); ++x)
    lit += dots.pixelColor(x, 2 * 70) != QColor(Qt::black) ? 1 : 0;
  EXPECT_GE(lit, 1);
  EXPECT_LE(lit, 3);  // the line's dots, not two whole pixels of them
  EXPECT_NE(target.pixel(110, 70), kBlack);
  EXPECT_EQ(target.pixel(10, 20), kBlack);  // not at the source's place
}

TEST_F(CanvasResolutionTest, AChangeOfResolutionKeepsTheDrawing) {
  QtCanvasSurface canvas = Canvas(1);
  canvas.drawText(20, 30, "A", glyphFont, kWhite);
  canvas.setResolution(2);
  EXPECT_EQ(canvas.image().width(), 600);
  EXPECT_EQ(canvas.pixel(45, 75), kWhite);
  EXPECT_EQ(canvas.pixel(100, 75), kBlack);
}

}  // namespace
}  // namespace velora::platform::qt
