/*
 * Checks the canvas by exact pixel counts and positions, which its fixed glyph metrics make
 * possible. Most tests size a canvas, fill it to set the background, draw, and then count a
 * colour; sizing comes first because a new canvas has no pixels to draw on.
 */
#include "platform/headless/headless_canvas.h"

#include <gtest/gtest.h>

namespace velora::platform::headless {
namespace {

constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kRed = 0x0000FF;

Font A01(double size) { return Font{"a01", size}; }

TEST(HeadlessCanvas, AdvanceWidthsFollowTheDocumentedRule) {
  struct Case {
    uint8_t code;
    double size;
    double advance;
  };
  // For example, 199 % 8 is 7, so at 48 points the advance is 48 * 15 / 32 = 22.5.
  for (auto c : {Case{32, 48, 12}, Case{199, 48, 22.5}, Case{33, 48, 13.5}, Case{40, 144, 36},
                 Case{47, 144, 67.5}}) {
    EXPECT_DOUBLE_EQ(HeadlessCanvas::GlyphAdvance(c.code, c.size), c.advance) << int(c.code);
  }
  HeadlessCanvas canvas;
  EXPECT_DOUBLE_EQ(canvas.textWidth("\x20\xC7", A01(48)), 12 + 22.5);
  EXPECT_DOUBLE_EQ(canvas.textWidth("", A01(48)), 0);
  EXPECT_DOUBLE_EQ(canvas.textHeight(A01(48)), 64);
}

TEST(HeadlessCanvas, TextInksItsCellsFromThePrintPosition) {
  HeadlessCanvas canvas;
  canvas.resize(100, 80);
  canvas.fill(kBlack);
  canvas.drawText(10, 5, "\x28", A01(48), kWhite);  // 12 x 64 block at (10, 5)
  EXPECT_EQ(canvas.countPixels(0, 0, 100, 80, kWhite), 12 * 64);
  EXPECT_EQ(canvas.pixel(10, 5), kWhite);
  // The last inked pixel: 10 + 12 - 1 across and 5 + 64 - 1 down. The checks after it lie just
  // outside the block.
  EXPECT_EQ(canvas.pixel(21, 68), kWhite);
  EXPECT_EQ(canvas.pixel(22, 5), kBlack);
  EXPECT_EQ(canvas.pixel(9, 5), kBlack);
  EXPECT_EQ(canvas.pixel(10, 69), kBlack);
}

TEST(HeadlessCanvas, TheBlankAdvancesWithoutInk) {
  HeadlessCanvas canvas;
  canvas.resize(100, 80);
  canvas.fill(kBlack);
  canvas.drawText(0, 0, "\x20\x28\x20", A01(48), kWhite);  // blank, glyph, blank
  EXPECT_EQ(canvas.countPixels(0, 0, 100, 80, kWhite), 12 * 64);
  // The leading blank moves the glyph to columns 12 to 23.
  EXPECT_EQ(canvas.countPixels(12, 0, 12, 64, kWhite), 12 * 64);
}

TEST(HeadlessCanvas, FillSetsTheBackgroundAndResizeKeepsPixels) {
  HeadlessCanvas canvas;
  canvas.resize(10, 10);
  canvas.fill(kBlack);
  // A line of no length and width 1 inks a single pixel.
  canvas.drawLine(2, 2, 2, 2, kRed, 1);
  canvas.resize(20, 20);
  EXPECT_EQ(canvas.pixel(2, 2), kRed);
  EXPECT_EQ(canvas.pixel(15, 15), kBlack);
  EXPECT_EQ(canvas.pixel(-1, 3), kBlack);  // outside: the background
}

TEST(HeadlessCanvas, LinesHaveTheirWidth) {
  HeadlessCanvas canvas;
  canvas.resize(200, 200);
  canvas.fill(kBlack);
  canvas.drawLine(20, 100, 140, 100, kRed, 3);
  // Squares of 3 centred on x 20..140: columns 19..141, rows 99..101.
  EXPECT_EQ(canvas.countPixels(0, 0, 200, 200, kRed), 123 * 3);
  EXPECT_EQ(canvas.countPixels(19, 99, 123, 3, kRed), 123 * 3);
}

TEST(HeadlessCanvas, SquareCopyTakesOnlyLitPixels) {
  HeadlessCanvas glyphs, board;
  glyphs.resize(50, 50);
  glyphs.fill(kBlack);
  glyphs.drawLine(10, 10, 10, 10, kWhite, 1);  // one lit pixel
  board.resize(50, 50);
  // Unlike the black behind the glyphs, so any background copied by mistake would lower the last
  // count.
  board.fill(0x404000);
  board.copySquareFrom(glyphs, 6, 6, 8, 8, 30, 30, 255);
  // The lit pixel lies 4 right of and 4 below the source corner (6, 6), so it lands at 30 + 4.
  EXPECT_EQ(board.pixel(34, 34), kWhite);
  EXPECT_EQ(board.countPixels(0, 0, 50, 50, kWhite), 1);
  EXPECT_EQ(board.countPixels(0, 0, 50, 50, 0x404000), 50 * 50 - 1);
}

TEST(HeadlessCanvas, SquareCopyBlendsWithTheOpacity) {
  HeadlessCanvas glyphs, board;
  glyphs.resize(4, 4);
  glyphs.fill(kBlack);
  glyphs.drawLine(1, 1, 1, 1, kWhite, 1);
  board.resize(4, 4);
  board.fill(kBlack);
  // Opacity 0 must leave the board as it was, even under a lit pixel.
  board.copySquareFrom(glyphs, 0, 0, 4, 4, 0, 0, 0);
  EXPECT_EQ(board.pixel(1, 1), kBlack);
  board.copySquareFrom(glyphs, 0, 0, 4, 4, 0, 0, 255);
  EXPECT_EQ(board.pixel(1, 1), kWhite);
}

TEST(HeadlessCanvas, DrawingOutsideTheRasterIsClipped) {
  HeadlessCanvas canvas;
  canvas.resize(10, 10);
  canvas.fill(kBlack);
  // Three advances of 22.5 reach from -30 to 37.5, so the text covers the whole raster in white
  // before the line is drawn.
  canvas.drawText(-30, -30, "\xC7\xC7\xC7", A01(48), kWhite);
  canvas.drawLine(-5, 5, 50, 5, kRed, 3);
  HeadlessCanvas empty;
  // The source has no size, so each of its pixels is skipped and the red stays.
  canvas.copySquareFrom(empty, -4, -4, 8, 8, 0, 0, 255);
  // Rows 4 to 6 across all 10 columns.
  EXPECT_EQ(canvas.countPixels(0, 0, 10, 10, kRed), 30);
}

}  // namespace
}  // namespace velora::platform::headless
