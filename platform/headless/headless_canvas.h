#pragma once
// A canvas that keeps real pixels in memory, for tests and scripted runs.
//
// Fixed metrics, so that tests can say where a drawing lands:
// - A glyph of code c in a font of size s points advances
//   s * (8 + c % 8) / 32 pixels (at 48 points: 12 to 22.5 pixels; at 144
//   points: 36 to 67.5). The font's name and style do not matter.
// - The text cell is s * 4 / 3 pixels high (a point is 4/3 pixel at 96 dpi).
// - A glyph's ink is its whole cell: a solid block from its left edge to its
//   advance and from the print position down the cell height. Pixel (i, j) is
//   inked when its centre (i + 0.5, j + 0.5) lies inside the block. The blank
//   (code 32) advances but has no ink.
// - A line of width w inks, at every step of its longer axis, a w x w square
//   centred on the line.
// - The background colour is the colour of the last fill (white before any).
#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace velora::platform::headless {

class HeadlessCanvas : public CanvasSurface {
 public:
  static double GlyphAdvance(uint8_t code, double sizePoints);
  static double CellHeight(double sizePoints);

  void resize(int widthPx, int heightPx) override;
  void fill(Colour colour) override;
  void drawText(double x, double y, const std::string& glyphText, const Font& font,
                Colour colour) override;
  double textWidth(const std::string& glyphText, const Font& font) override;
  double textHeight(const Font& font) override;
  void drawLine(double x1, double y1, double x2, double y2, Colour colour, int widthPx) override;
  void copySquareFrom(const CanvasSurface& source, int sx, int sy, int w, int h, int dx, int dy,
                      uint8_t opacity) override;
  // Outside the raster: the background colour.
  Colour pixel(int x, int y) const override;
  int widthPx() const override { return width_; }
  int heightPx() const override { return height_; }

  Colour background() const { return background_; }
  // Pixels of the given colour inside the rectangle (tests: "what was drawn where").
  int countPixels(int x, int y, int w, int h, Colour colour) const;

 private:
  void fillBlock(double left, double top, double right, double bottom, Colour colour);
  void set(int x, int y, Colour colour);

  int width_ = 0;
  int height_ = 0;
  Colour background_ = 0xFFFFFF;
  std::vector<Colour> pixels_;
};

}  // namespace velora::platform::headless
