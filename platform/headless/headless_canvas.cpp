/*
 * Draws text blocks, lines and blended copies into a row-by-row array of colours. Text goes
 * through fillBlock(), which turns fractional edges into whole pixels, while lines and copies go
 * pixel by pixel through set(), which drops whatever falls outside. The background colour is
 * shared state: it fills new area on a resize, answers reads outside the raster and marks which
 * source pixels a copy leaves out.
 */
#include "platform/headless/headless_canvas.h"

#include <algorithm>
#include <cmath>

namespace velora::platform::headless {

namespace {

constexpr uint8_t kBlank = 32;

uint8_t Mix(uint8_t over, uint8_t under, uint8_t opacity) {
  // Adding 127 rounds to nearest: 1 over 0 gives 1 at opacity 128 (255 / 255) but 0 at 127 (254 /
  // 255). Opacity 0 returns under and 255 returns over exactly.
  return static_cast<uint8_t>((over * opacity + under * (255 - opacity) + 127) / 255);
}

Colour Blend(Colour over, Colour under, uint8_t opacity) {
  return Rgb(Mix(RedOf(over), RedOf(under), opacity), Mix(GreenOf(over), GreenOf(under), opacity),
             Mix(BlueOf(over), BlueOf(under), opacity));
}

}  // namespace

double HeadlessCanvas::GlyphAdvance(uint8_t code, double sizePoints) {
  return sizePoints * (8 + code % 8) / 32.0;
}

double HeadlessCanvas::CellHeight(double sizePoints) { return sizePoints * 4.0 / 3.0; }

void HeadlessCanvas::resize(int widthPx, int heightPx) {
  // A negative size becomes zero; cast to size_t it would ask for a huge array.
  widthPx = std::max(widthPx, 0);
  heightPx = std::max(heightPx, 0);
  std::vector<Colour> grown(static_cast<size_t>(widthPx) * heightPx, background_);
  for (int y = 0; y < std::min(height_, heightPx); ++y)
    for (int x = 0; x < std::min(width_, widthPx); ++x)
      grown[static_cast<size_t>(y) * widthPx + x] = pixels_[static_cast<size_t>(y) * width_ + x];
  // The old width is the row stride while copying, so the size fields change only afterwards.
  pixels_ = std::move(grown);
  width_ = widthPx;
  height_ = heightPx;
}

void HeadlessCanvas::fill(Colour colour) {
  background_ = colour;
  std::fill(pixels_.begin(), pixels_.end(), colour);
}

void HeadlessCanvas::set(int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

Colour HeadlessCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return background_;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

// An edge at a pixel's centre takes that pixel in on the left and leaves it out on the right: from
// 10.5 to 12.5 inks 10 and 11. Blocks that share an edge therefore neither overlap nor leave a
// gap.
void HeadlessCanvas::fillBlock(double left, double top, double right, double bottom,
                               Colour colour) {
  // Pixels whose centres lie inside [left, right) x [top, bottom).
  int x0 = static_cast<int>(std::ceil(left - 0.5));
  int x1 = static_cast<int>(std::ceil(right - 0.5));
  int y0 = static_cast<int>(std::ceil(top - 0.5));
  int y1 = static_cast<int>(std::ceil(bottom - 0.5));
  for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) set(x, y, colour);
}

void HeadlessCanvas::drawText(double x, double y, const std::string& glyphText, const Font& font,
                              Colour colour) {
  double height = CellHeight(font.size);
  for (unsigned char code : glyphText) {
    double advance = GlyphAdvance(code, font.size);
    if (code != kBlank) fillBlock(x, y, x + advance, y + height, colour);
    x += advance;
  }
}

double HeadlessCanvas::textWidth(const std::string& glyphText, const Font& font) {
  double width = 0;
  for (unsigned char code : glyphText) width += GlyphAdvance(code, font.size);
  return width;
}

double HeadlessCanvas::textHeight(const Font& font) { return CellHeight(font.size); }

void HeadlessCanvas::drawLine(double x1, double y1, double x2, double y2, Colour colour,
                              int widthPx) {
  int w = std::max(widthPx, 1);
  double steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  int n = static_cast<int>(std::ceil(steps));
  for (int i = 0; i <= n; ++i) {
    // A line of no length has n == 0; the test avoids 0 / 0 and leaves one square at the point.
    double t = n == 0 ? 0 : static_cast<double>(i) / n;
    double cx = x1 + (x2 - x1) * t;
    double cy = y1 + (y2 - y1) * t;
    // Integer halving centres odd widths; an even width reaches one pixel further left and up, so
    // width 2 at 10 covers 9 and 10.
    int left = static_cast<int>(std::lround(cx)) - w / 2;
    int top = static_cast<int>(std::lround(cy)) - w / 2;
    for (int dy = 0; dy < w; ++dy)
      for (int dx = 0; dx < w; ++dx) set(left + dx, top + dy, colour);
  }
}

void HeadlessCanvas::copySquareFrom(const CanvasSurface& source, int sx, int sy, int w, int h,
                                    int dx, int dy, uint8_t opacity) {
  // Null for another kind of surface, whose pixels are then all copied because no background is
  // known.
  auto* headless = dynamic_cast<const HeadlessCanvas*>(&source);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      int x = sx + i, y = sy + j;
      if (x < 0 || y < 0 || x >= source.widthPx() || y >= source.heightPx()) continue;
      Colour lit = source.pixel(x, y);
      // Compared by colour alone, so ink drawn in the source's background colour is left out too.
      if (headless && lit == headless->background()) continue;
      set(dx + i, dy + j, Blend(lit, pixel(dx + i, dy + j), opacity));
    }
  }
}

// The rectangle is clipped first, so pixels outside the raster never count, even when the
// background colour is asked for.
int HeadlessCanvas::countPixels(int x, int y, int w, int h, Colour colour) const {
  int count = 0;
  for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i)
      if (pixels_[static_cast<size_t>(j) * width_ + i] == colour) ++count;
  return count;
}

}  // namespace velora::platform::headless
