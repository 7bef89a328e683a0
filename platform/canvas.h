#pragma once
// Picture boxes that are drawn on: the writing boards, the blackboard and the
// hidden glyph canvas. Drawing is kept (a backing image), so what was drawn
// stays until cleared. Coordinates are pixels of the canvas.
//
// Texts drawn here are glyph-code strings: each byte selects the glyph at that
// code of the canvas font, left to right, with no codec, shaping or reordering.
// A print position is the top-left corner of the text cell.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/control.h"

namespace velora::platform {

class CanvasSurface {
 public:
  virtual ~CanvasSurface() = default;
  virtual void resize(int widthPx, int heightPx) = 0;
  virtual void fill(Colour colour) = 0;
  // Draws text with its cell's top-left corner at (x, y).
  virtual void drawText(double x, double y, const std::string& glyphText, const Font& font,
                        Colour colour) = 0;
  // Sum of the glyphs' advance widths in pixels.
  virtual double textWidth(const std::string& glyphText, const Font& font) = 0;
  virtual double textHeight(const Font& font) = 0;
  virtual void drawLine(double x1, double y1, double x2, double y2, Colour colour, int widthPx) = 0;
  // Copies the w x h square at (sx, sy) of source onto this canvas at (dx, dy)
  // with the given opacity (255: opaque). Only the source's lit pixels (not its
  // background colour) are copied, so the strokes keep this canvas's ground.
  virtual void copySquareFrom(const CanvasSurface& source, int sx, int sy, int w, int h, int dx,
                              int dy, uint8_t opacity) = 0;
  virtual Colour pixel(int x, int y) const = 0;
  virtual int widthPx() const = 0;
  virtual int heightPx() const = 0;
};

// A picture box with the classic drawing state: CurrentX/CurrentY, ForeColor,
// DrawWidth, Font. Cls fills with the back colour and resets the position.
// Drawing follows the box's size: a box drawn on before its first Cls shows
// its back colour under the drawing, and a box that was resized keeps its
// drawing and grows or shrinks its surface on the next drawing call.
class PictureBox : public Control {
 public:
  PictureBox(Window& owner, std::string name);
  ~PictureBox() override;

  double currentX = 0;
  double currentY = 0;
  int drawWidth = 1;
  bool autoRedraw = true;

  void Cls();
  // Prints at (currentX, currentY) with the font and fore colour, then moves
  // currentX past the text.
  void Print(const std::string& glyphText);
  double TextWidth(const std::string& glyphText);
  void Line(double x1, double y1, double x2, double y2, Colour colour);
  void Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, foreColour()); }
  // The square copy between two canvases with an opacity.
  void CopySquareFrom(const PictureBox& source, int sx, int sy, int w, int h, int dx, int dy,
                      uint8_t opacity);
  Colour Pixel(int x, int y) const;

  // Inner size in pixels, whatever the window's scale mode.
  int widthPx() const;
  int heightPx() const;

  void setSurface(std::unique_ptr<CanvasSurface> surface);
  CanvasSurface* surface() const { return surface_.get(); }
  // False until the first drawing or Cls: the box then shows its back colour.
  bool surfaceFilled() const { return surfaceFilled_; }

 private:
  // Brings the surface to the box's size (filled with the back colour the
  // first time); false when there is no surface.
  bool fitSurface();

  std::unique_ptr<CanvasSurface> surface_;
  bool surfaceFilled_ = false;
};

}  // namespace velora::platform
