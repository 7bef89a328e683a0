#include "platform/qt/canvas/qt_canvas_surface.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/qt/canvas/display_fonts.h"
#include "platform/qt/canvas/gui_application.h"

// The test font (testdata/make_test_font.py): 1000 units per em, ascent 800;
// "A" (U+F041), 0xAD, 0x85 and 0x20..0x3F are a box 500 wide from the baseline
// up to 700 with advance 600; "B" is a mark of zero advance at 750..800,
// x 100..400. At 75 points (100 pixels) a unit is a tenth of a pixel.

namespace velora::platform::qt {
namespace {

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kTeal = Rgb(0, 64, 64);

class QtCanvasSurfaceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureGuiApplication();
    ASSERT_EQ(LoadDisplayFonts(QFileInfo(VELORA_TEST_FONT).absolutePath()), 1);
  }
  Font glyphFont{"VeloraTestGlyphs", 75};
};

TEST_F(QtCanvasSurfaceTest, TellsGlyphCodeFontsFromOthers) {
  EXPECT_TRUE(IsGlyphCodeFont(ToQFont(glyphFont)));
  EXPECT_FALSE(IsGlyphCodeFont(ToQFont(Font{"DejaVu Sans", 12})));
}

TEST_F(QtCanvasSurfaceTest, PointSizesBecomePixelsAt96PerInch) {
  EXPECT_EQ(ToQFont(Font{"a01", 48}).pixelSize(), 64);
  EXPECT_EQ(ToQFont(Font{"a01", 144}).pixelSize(), 192);
  EXPECT_EQ(ToQFont(Font{"a01", 8.25}).pixelSize(), 11);
}

TEST_F(QtCanvasSurfaceTest, WidthsAreAdvancesAndHeightIsTheCell) {
  QtCanvasSurface canvas(10, 10);
  const struct {
    std::string text;
    double width;
  } cases[] = {{"", 0}, {"A", 60}, {"AA", 120}, {"BA", 60}, {"\xAD\x85", 120}, {" ?", 120}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(canvas.textWidth(c.text, glyphFont), c.width) << c.text;
  EXPECT_DOUBLE_EQ(canvas.textHeight(glyphFont), 100);
}

TEST_F(QtCanvasSurfaceTest, PrintPositionIsTheCellsTopLeftCorner) {
  QtCanvasSurface canvas(300, 200);
  canvas.fill(kBlack);
  canvas.drawText(20, 30, "AA", glyphFont, kWhite);
  // Box of the first glyph: x 20..70, y 40..110 (baseline at 30 + 80).
  const struct {
    int x, y;
    Colour expected;
  } cases[] = {
      {45, 75, kWhite}, {21, 41, kWhite},   {68, 108, kWhite},  // inside the first box
      {45, 35, kBlack}, {45, 112, kBlack},  {18, 75, kBlack},   // above, below, before
      {75, 75, kBlack},                                         // gap before the second
      {85, 75, kWhite}, {128, 108, kWhite}, {132, 75, kBlack},  // second box at 80..130
  };
  for (const auto& c : cases) EXPECT_EQ(canvas.pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(QtCanvasSurfaceTest, BytesThatAreControlCharactersElsewhereStillDraw) {
  for (const std::string text : {"\xAD", "\x85", " "}) {
    QtCanvasSurface canvas(100, 100);
    canvas.fill(kBlack);
    canvas.drawText(0, 0, text, glyphFont, kWhite);
    EXPECT_EQ(canvas.pixel(25, 45), kWhite) << int(static_cast<unsigned char>(text[0]));
  }
}

TEST_F(QtCanvasSurfaceTest, ZeroAdvanceMarkLiesOverTheFollowingGlyph) {
  QtCanvasSurface canvas(200, 200);
  canvas.fill(kBlack);
  canvas.drawText(20, 30, "BA", glyphFont, kWhite);
  EXPECT_EQ(canvas.pixel(45, 32), kWhite);  // mark: x 30..60, y 30..35
  EXPECT_EQ(canvas.pixel(45, 75), kWhite);  // the letter under it
  EXPECT_EQ(canvas.pixel(85, 75), kBlack);  // nothing advanced past one glyph
}

class SquareCopyTest : public QtCanvasSurfaceTest {
 protected:
  void SetUp() override {
    source.fill(kBlack);
    source.drawText(0, 0, "A", glyphFont, kWhite);  // box x 0..50, y 10..80
    target.fill(kTeal);
  }
  QtCanvasSurface source{100, 100};
  QtCanvasSurface target{100, 100};
};

TEST_F(SquareCopyTest, CopiesOnlyLitPixels) {
  target.copySquareFrom(source, 0, 0, 100, 100, 0, 0, 255);
  EXPECT_EQ(target.pixel(25, 45), kWhite);
  EXPECT_EQ(target.pixel(25, 5), kTeal);
  EXPECT_EQ(target.pixel(75, 45), kTeal);
}

TEST_F(SquareCopyTest, BlendsWithTheOpacity) {
  target.copySquareFrom(source, 0, 0, 100, 100, 0, 0, 128);
  EXPECT_EQ(target.pixel(25, 45), Rgb(128, 64 + 191 * 128 / 255, 64 + 191 * 128 / 255));
  target.copySquareFrom(source, 0, 0, 100, 100, 0, 0, 0);
  EXPECT_EQ(target.pixel(25, 45), Rgb(128, 64 + 191 * 128 / 255, 64 + 191 * 128 / 255));
}

TEST_F(SquareCopyTest, CopiesOnlyTheSquareToItsPlace) {
  target.copySquareFrom(source, 20, 20, 10, 10, 60, 0, 255);
  EXPECT_EQ(target.pixel(65, 5), kWhite);
  EXPECT_EQ(target.pixel(72, 5), kTeal);
  EXPECT_EQ(target.pixel(25, 45), kTeal);
}

TEST_F(SquareCopyTest, SquaresReachingOutsideEitherCanvasAreCut) {
  target.copySquareFrom(source, 0, 20, 20, 10, 95, 0, 255);
  EXPECT_EQ(target.pixel(99, 5), kWhite);
  target.copySquareFrom(source, -5, 20, 10, 10, 0, 50, 255);
  EXPECT_EQ(target.pixel(4, 55), kTeal);  // came from outside the source
  EXPECT_EQ(target.pixel(6, 55), kWhite);
  target.copySquareFrom(source, 0, 0, 50, 50, 200, 200, 255);  // wholly outside
  target.copySquareFrom(source, 90, 90, 1000, 1000, -500, -500, 255);
}

// A glyph drawn a tenth of a pixel over: its edge column 0 is nine tenths
// covered, column 50 one tenth.
class CoverageCopyTest : public QtCanvasSurfaceTest {
 protected:
  void drawGlyphAt(double x) {
    source.fill(kBlack);
    source.drawText(x, 0, "A", glyphFont, kWhite);  // box x .. x + 50, y 10..80
  }
  QtCanvasSurface source{120, 100};
  QtCanvasSurface target{120, 100};
};

TEST_F(CoverageCopyTest, EdgesAreTheInkAtTheirCoverageWithNoTraceOfTheSourceBackground) {
  drawGlyphAt(0.1);
  ASSERT_NE(source.pixel(50, 45), kBlack);
  ASSERT_NE(source.pixel(50, 45), kWhite);
  target.fill(kTeal);
  target.copySquareFrom(source, 0, 0, 120, 100, 0, 0, 255);
  // No pixel is darker than the board in any channel: the black of the glyph
  // canvas leaves no halo.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 120; ++x) {
      const Colour c = target.pixel(x, y);
      ASSERT_TRUE(GreenOf(c) >= 64 && BlueOf(c) >= 64) << x << "," << y;
    }
  const Colour edge = target.pixel(50, 45);
  EXPECT_NEAR(RedOf(edge), 26, 12);
  EXPECT_NEAR(GreenOf(edge), 64 + 19, 12);
  EXPECT_EQ(target.pixel(25, 45), kWhite);
}

TEST_F(CoverageCopyTest, GlyphsMeetingAtAJoinFillTheirSharedEdge) {
  target.fill(kTeal);
  drawGlyphAt(0.1);
  target.copySquareFrom(source, 0, 0, 120, 100, 0, 0, 255);
  drawGlyphAt(50.1);
  target.copySquareFrom(source, 0, 0, 120, 100, 0, 0, 255);
  // Column 50 is a tenth of the first glyph and nine tenths of the second:
  // together they cover it.
  EXPECT_EQ(target.pixel(50, 45), kWhite);
}

TEST_F(CoverageCopyTest, OverlappingSquaresOfOneGlyphKeepItsEdge) {
  target.fill(kTeal);
  drawGlyphAt(0.5);
  target.copySquareFrom(source, 40, 0, 20, 100, 40, 0, 255);
  const Colour once = target.pixel(50, 45);
  target.copySquareFrom(source, 45, 0, 20, 100, 45, 0, 255);
  target.copySquareFrom(source, 30, 0, 30, 100, 30, 0, 255);
  EXPECT_EQ(target.pixel(50, 45), once);
}

TEST_F(QtCanvasSurfaceTest, ResizeKeepsTheDrawingAndGroundsTheNewArea) {
  QtCanvasSurface canvas(100, 100);
  canvas.fill(kTeal);
  canvas.drawText(0, 0, "A", glyphFont, kWhite);
  canvas.resize(150, 120);
  EXPECT_EQ(canvas.widthPx(), 150);
  EXPECT_EQ(canvas.pixel(25, 45), kWhite);
  EXPECT_EQ(canvas.pixel(140, 110), kTeal);
}

TEST_F(QtCanvasSurfaceTest, PixelsOutsideTheCanvasAreMinusOne) {
  QtCanvasSurface canvas(10, 10);
  canvas.fill(kWhite);
  EXPECT_EQ(canvas.pixel(9, 9), kWhite);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {10, 0}, {0, 10}})
    EXPECT_EQ(canvas.pixel(x, y), 0xFFFFFFFFu);
}

TEST_F(QtCanvasSurfaceTest, ReportsWhatItRepaints) {
  QtCanvasSurface canvas(300, 200);
  QRect dirty;
  canvas.onChanged = [&](const QRect& r) { dirty = r; };
  canvas.drawText(20, 30, "A", glyphFont, kWhite);
  EXPECT_TRUE(dirty.contains(QRect(20, 30, 60, 100)));
  canvas.drawLine(10, 10, 40, 10, kWhite, 3);
  EXPECT_TRUE(dirty.contains(QRect(10, 9, 30, 3)));
}

}  // namespace
}  // namespace velora::platform::qt
