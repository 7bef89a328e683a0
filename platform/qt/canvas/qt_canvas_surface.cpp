#include "platform/qt/canvas/qt_canvas_surface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/qt/canvas/display_fonts.h"
#include "platform/qt/canvas/glyph_text.h"

namespace velora::platform::qt {

QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

Colour FromQColor(QColor c) { return Rgb(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }

namespace {

Colour FromRgb(QRgb p) { return Rgb(uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p))); }

int Blend(int under, int over, int opacity) { return under + (over - under) * opacity / 255; }

// How much of a source pixel the ink covers (0 to 255): how far the pixel
// stands from the background towards the ink, in the channel where the two
// differ most.
int Coverage(QRgb pixel, Colour background, Colour ink) {
  const int channels[3][3] = {{qRed(pixel), RedOf(background), RedOf(ink)},
                              {qGreen(pixel), GreenOf(background), GreenOf(ink)},
                              {qBlue(pixel), BlueOf(background), BlueOf(ink)}};
  int best = 0;
  for (int i = 1; i < 3; ++i)
    if (std::abs(channels[i][2] - channels[i][1]) > std::abs(channels[best][2] - channels[best][1]))
      best = i;
  const auto [value, ground, full] = channels[best];
  if (full == ground) return 255;  // ink on its own colour: every lit pixel counts whole
  return std::clamp((value - ground) * 255 / (full - ground), 0, 255);
}

uint32_t NewDrawingNumber() {
  static uint32_t last = 0;
  return ++last;
}

}  // namespace

void QtCanvasSurface::nextDrawing() { drawing_ = NewDrawingNumber(); }

void QtCanvasSurface::touched(const QRect& dirty) {
  drawnOn_ = true;
  if (onChanged) onChanged(dirty.intersected(image_.rect()));
}

void QtCanvasSurface::resize(int widthPx, int heightPx) {
  widthPx = std::max(0, widthPx);
  heightPx = std::max(0, heightPx);
  if (widthPx == image_.width() && heightPx == image_.height()) return;
  QImage resized(widthPx, heightPx, QImage::Format_RGB32);
  resized.fill(ToQColor(background_));
  if (!image_.isNull()) {
    QPainter painter(&resized);
    painter.drawImage(0, 0, image_);
  }
  image_ = std::move(resized);
  forgetCopies();
  if (onChanged) onChanged(image_.rect());
}

void QtCanvasSurface::fill(Colour colour) {
  background_ = colour;
  image_.fill(ToQColor(colour));
  forgetCopies();
  nextDrawing();
  touched(image_.rect());
}

void QtCanvasSurface::drawText(double x, double y, const std::string& glyphText, const Font& font,
                               Colour colour) {
  if (image_.isNull() || glyphText.empty()) return;
  const QFont qfont = ToQFont(font);
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(ToQColor(colour));
  DrawCellText(painter, QPointF(x, y), glyphText, qfont);
  ink_ = colour;
  forgetCopies();
  nextDrawing();
  const double width = TextAdvance(glyphText, qfont);
  const double height = TextCellHeight(qfont);
  // Marks and swashes may reach past the cell: repaint a margin around it.
  const int margin = int(std::ceil(height / 2));
  touched(QRectF(x, y, width, height).toAlignedRect().adjusted(-margin, -margin, margin, margin));
}

double QtCanvasSurface::textWidth(const std::string& glyphText, const Font& font) {
  return TextAdvance(glyphText, ToQFont(font));
}

double QtCanvasSurface::textHeight(const Font& font) { return TextCellHeight(ToQFont(font)); }

void QtCanvasSurface::drawLine(double x1, double y1, double x2, double y2, Colour colour,
                               int widthPx) {
  if (image_.isNull()) return;
  const int width = std::max(1, widthPx);
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing, width > 1);
  painter.setPen(QPen(ToQColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  forgetCopies();
  touched(QRectF(QPointF(x1, y1), QPointF(x2, y2))
              .normalized()
              .toAlignedRect()
              .adjusted(-width, -width, width, width));
}

// The glyph's edge is copied as the ink at the coverage of each pixel, over
// what lies there: no trace of the source's background. Coverage adds up
// across drawings (two glyphs meeting at a join share its edge pixels and
// fill them together) and, within one drawing, the highest counts (the pen's
// squares overlap).
void QtCanvasSurface::copySquareFrom(const CanvasSurface& source, int sx, int sy, int w, int h,
                                     int dx, int dy, uint8_t opacity) {
  if (image_.isNull() || w <= 0 || h <= 0) return;
  const auto* from = dynamic_cast<const QtCanvasSurface*>(&source);
  if (!from) return;  // squares are copied between canvases of one toolkit
  // Clip the square to both canvases.
  const int x0 = std::max({0, -sx, -dx});
  const int y0 = std::max({0, -sy, -dy});
  const int x1 = std::min({w, from->widthPx() - sx, widthPx() - dx});
  const int y1 = std::min({h, from->heightPx() - sy, heightPx() - dy});
  if (copies_.empty()) copies_.resize(size_t(image_.width()) * size_t(image_.height()));
  const QRgb ink = ToQColor(from->ink_).rgb();
  for (int y = y0; y < y1; ++y) {
    QRgb* target = reinterpret_cast<QRgb*>(image_.scanLine(dy + y));
    const QRgb* lit = reinterpret_cast<const QRgb*>(from->image_.constScanLine(sy + y));
    for (int x = x0; x < x1; ++x) {
      const QRgb over = lit[sx + x];
      if (FromRgb(over) == from->background_) continue;
      const int coverage = Coverage(over, from->background_, from->ink_) * opacity / 255;
      CopiedPixel& copied = copies_[size_t(dy + y) * size_t(image_.width()) + size_t(dx + x)];
      QRgb& under = target[dx + x];
      if (copied.drawing != from->drawing_) {
        copied.earlier = uint8_t(std::min(255, copied.earlier + copied.current));
        copied.current = 0;
        copied.under = under;
        copied.drawing = from->drawing_;
      }
      if (coverage <= copied.current) continue;
      copied.current = uint8_t(coverage);
      // Of what the earlier drawings left uncovered, this one covers its share.
      const int room = 255 - copied.earlier;
      const int share = room <= 0 ? 255 : std::min(255, copied.current * 255 / room);
      const QRgb base = copied.under;
      under = qRgb(Blend(qRed(base), qRed(ink), share), Blend(qGreen(base), qGreen(ink), share),
                   Blend(qBlue(base), qBlue(ink), share));
    }
  }
  if (x1 > x0 && y1 > y0) touched(QRect(dx + x0, dy + y0, x1 - x0, y1 - y0));
}

Colour QtCanvasSurface::pixel(int x, int y) const {
  if (!image_.valid(x, y)) return 0xFFFFFFFF;
  return FromRgb(image_.pixel(x, y));
}

}  // namespace velora::platform::qt
