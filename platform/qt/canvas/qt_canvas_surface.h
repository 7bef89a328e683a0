#pragma once
// A picture box's drawing kept in a QImage. The widget that shows the box
// paints this image; onChanged tells it which part to repaint (in canvas
// pixels). The image holds the drawing at a resolution of dots per canvas
// pixel (1 unless set; the stage's on a scaled screen, so the pen's ink is as
// crisp as the screen allows), while every coordinate stays in canvas pixels.
#include <QImage>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/canvas.h"

namespace velora::platform::qt {

QColor ToQColor(Colour colour);

class QtCanvasSurface : public CanvasSurface {
 public:
  QtCanvasSurface() = default;
  QtCanvasSurface(int widthPx, int heightPx) { resize(widthPx, heightPx); }

  // Keeps the drawing of the part that stays; new area takes the last fill.
  void resize(int widthPx, int heightPx) override;
  // Dots per canvas pixel; the drawing so far is kept, resampled.
  void setResolution(double dotsPerPixel);
  double resolution() const { return resolution_; }
  void fill(Colour colour) override;
  void drawText(double x, double y, const std::string& glyphText, const Font& font,
                Colour colour) override;
  double textWidth(const std::string& glyphText, const Font& font) override;
  double textHeight(const Font& font) override;
  void drawLine(double x1, double y1, double x2, double y2, Colour colour, int widthPx) override;
  void copySquareFrom(const CanvasSurface& source, int sx, int sy, int w, int h, int dx, int dy,
                      uint8_t opacity) override;
  // The colour at (x, y); -1 (all bits set) outside the canvas, as the
  // classic Point gave.
  Colour pixel(int x, int y) const override;
  int widthPx() const override { return width_; }
  int heightPx() const override { return height_; }
  QSizeF size() const { return QSizeF(width_, height_); }

  // The drawing at its resolution (its device pixel ratio is the resolution).
  const QImage& image() const { return image_; }
  // Whether anything was filled, drawn or copied since it was made.
  bool drawnOn() const { return drawnOn_; }
  Colour background() const { return background_; }

  std::function<void(const QRect& dirty)> onChanged;

 private:
  void touched(const QRect& dirty);
  // Makes the image for the canvas size at the resolution, keeping the drawing.
  void remake(int widthPx, int heightPx, double dotsPerPixel);
  // The image's dot at the start of canvas coordinate v.
  int dot(double v) const;
  // Forgets what copies have laid down: drawing of another kind came over it.
  void forgetCopies() { copies_.clear(); }
  // A new drawing on this canvas as a copy source.
  void nextDrawing();

  QImage image_;
  int width_ = 0, height_ = 0;
  double resolution_ = 1;
  Colour background_ = 0xFFFFFF;
  bool drawnOn_ = false;
  // As a source: the colour of the last text drawn (the glyph's ink) and a
  // number that changes with every fill or text.
  Colour ink_ = 0xFFFFFF;
  uint32_t drawing_ = 0;
  // As a target, per dot: what lay under the drawing being copied, the
  // coverage earlier drawings left and the coverage the current one gives.
  struct CopiedPixel {
    QRgb under = 0;
    uint8_t earlier = 0;
    uint8_t current = 0;
    uint32_t drawing = 0;
  };
  std::vector<CopiedPixel> copies_;
};

}  // namespace velora::platform::qt
