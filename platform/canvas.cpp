/*
 * Keeps a picture box's print position and passes its drawing on to an attached surface. Drawing
 * calls go through fitSurface first, which matches the surface to the box's current size and lays
 * the back colour once. With no surface nothing is drawn, though Cls and Line still move the
 * position.
 */
#include "platform/canvas.h"

#include "platform/window.h"

namespace velora::platform {

PictureBox::PictureBox(Window& owner, std::string name)
    : Control(owner, ControlKind::PictureBox, std::move(name)) {}

PictureBox::~PictureBox() = default;

void PictureBox::setSurface(std::unique_ptr<CanvasSurface> surface) {
  surface_ = std::move(surface);
  // Makes the next drawing call lay the back colour on the new surface before anything else.
  surfaceFilled_ = false;
  if (surface_) surface_->resize(widthPx(), heightPx());
}

bool PictureBox::fitSurface() {
  if (!surface_) return false;
  if (surface_->widthPx() != widthPx() || surface_->heightPx() != heightPx())
    surface_->resize(widthPx(), heightPx());
  if (!surfaceFilled_) {
    surface_->fill(backColour());
    surfaceFilled_ = true;
  }
  return true;
}

// Twips convert at 15 to the pixel, and the integer division drops the remainder: a width of 3010
// gives 200.
int PictureBox::widthPx() const {
  return owner().scaleMode() == ScaleMode::Twips ? width() / 15 : width();
}

int PictureBox::heightPx() const {
  return owner().scaleMode() == ScaleMode::Twips ? height() / 15 : height();
}

void PictureBox::Cls() {
  currentX = 0;
  currentY = 0;
  if (!fitSurface()) return;
  surface_->fill(backColour());
}

void PictureBox::Print(const std::string& glyphText) {
  if (!fitSurface()) return;
  surface_->drawText(currentX, currentY, glyphText, font(), foreColour());
  // Moving on by the measured width lets the next Print continue the same line; currentY stays as
  // it is.
  currentX += surface_->textWidth(glyphText, font());
}

double PictureBox::TextWidth(const std::string& glyphText) {
  return surface_ ? surface_->textWidth(glyphText, font()) : 0;
}

void PictureBox::Line(double x1, double y1, double x2, double y2, Colour colour) {
  if (fitSurface()) surface_->drawLine(x1, y1, x2, y2, colour, drawWidth);
  currentX = x2;
  currentY = y2;
}

void PictureBox::CopySquareFrom(const PictureBox& source, int sx, int sy, int w, int h, int dx,
                                int dy, uint8_t opacity) {
  if (source.surface_ && fitSurface())
    surface_->copySquareFrom(*source.surface_, sx, sy, w, h, dx, dy, opacity);
}

Colour PictureBox::Pixel(int x, int y) const { return surface_ ? surface_->pixel(x, y) : 0; }

}  // namespace velora::platform
