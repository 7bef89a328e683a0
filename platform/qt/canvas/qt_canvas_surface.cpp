#include "platform/qt/canvas/qt_canvas_surface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/qt/canvas/display_fonts.h"
#include "platform/qt/canvas/glyph_text.h"

namespace velora::platform::qt {

QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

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
  if (onChanged) onChanged(dirty.intersected(QRect(0, 0, width_, height_)));
}

int QtCanvasSurface::dot(double v) const { return int(std::lround(v * resolution_)); }

void QtCanvasSurface::remake(int widthPx, int heightPx, double dotsPerPixel) {
  width_ = widthPx;
  height_ = heightPx;
  resolution_ = dotsPerPixel;
  QImage remade(dot(widthPx), dot(heightPx), QImage::Format_RGB32);
  remade.setDevicePixelRatio(dotsPerPixel);
  remade.fill(ToQColor(background_));
  if (!image_.isNull()) {
    QPainter painter(&remade);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, image_.width() / image_.devicePixelRatio(),
                             image_.height() / image_.devicePixelRatio()),
                      image_);
  }
  image_ = std::move(remade);
  forgetCopies();
  if (onChanged) onChanged(QRect(0, 0, width_, height_));
}

void QtCanvasSurface::resize(int widthPx, int heightPx) {
  widthPx = std::max(0, widthPx);
  heightPx = std::max(0, heightPx);
  if (widthPx == width_ && heightPx == height_ && (!image_.isNull() || widthPx * heightPx == 0))
    return;
  remake(widthPx, heightPx, resolution_);
}

void QtCanvasSurface::setResolution(double dotsPerPixel) {
  if (dotsPerPixel <= 0 || dotsPerPixel == resolution_) return;
  remake(width_, height_, dotsPerPixel);
}

void QtCanvasSurface::fill(Colour colour) {
  background_ = colour;
  image_.fill(ToQColor(colour));
  forgetCopies();
  nextDrawing();
  touched(QRect(0, 0, width_, height_));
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
  if (!from || from->image_.isNull()) return;  // squares are copied between canvases of one toolkit
  // The square in dots of both images (canvases of one window share their
  // resolution), clipped to both.
  const int sourceX = from->dot(sx), sourceY = from->dot(sy);
  const int targetX = dot(dx), targetY = dot(dy);
  const int x0 = std::max({0, -sourceX, -targetX});
  const int y0 = std::max({0, -sourceY, -targetY});
  const int x1 =
      std::min({dot(dx + w) - targetX, from->image_.width() - sourceX, image_.width() - targetX});
  const int y1 =
      std::min({dot(dy + h) - targetY, from->image_.height() - sourceY, image_.height() - targetY});
  if (copies_.empty()) copies_.resize(size_t(image_.width()) * size_t(image_.height()));
  const QRgb ink = ToQColor(from->ink_).rgb();
  for (int y = y0; y < y1; ++y) {
    QRgb* target = reinterpret_cast<QRgb*>(image_.scanLine(targetY + y));
    const QRgb* lit = reinterpret_cast<const QRgb*>(from->image_.constScanLine(sourceY + y));
    for (int x = x0; x < x1; ++x) {
      const QRgb over = lit[sourceX + x];
      if (FromRgb(over) == from->background_) continue;
      const int coverage = Coverage(over, from->background_, from->ink_) * opacity / 255;
      CopiedPixel& copied =
          copies_[size_t(targetY + y) * size_t(image_.width()) + size_t(targetX + x)];
      QRgb& under = target[targetX + x];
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
  if (x1 > x0 && y1 > y0) touched(QRect(dx, dy, w, h));
}

Colour QtCanvasSurface::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFF;
  if (resolution_ == 1) return FromRgb(image_.pixel(x, y));
  // The canvas pixel is the mean of its dots, as it would have been drawn
  // at one dot a pixel (edges keep their part colour).
  const int x0 = dot(x), x1 = std::max(x0 + 1, std::min(image_.width(), dot(x + 1)));
  const int y0 = dot(y), y1 = std::max(y0 + 1, std::min(image_.height(), dot(y + 1)));
  int red = 0, green = 0, blue = 0, count = 0;
  for (int atY = y0; atY < y1 && atY < image_.height(); ++atY)
    for (int atX = x0; atX < x1 && atX < image_.width(); ++atX) {
      const QRgb dotColour = image_.pixel(atX, atY);
      red += qRed(dotColour);
      green += qGreen(dotColour);
      blue += qBlue(dotColour);
      ++count;
    }
  if (count == 0)
    return FromRgb(
        image_.pixel(std::min(x0, image_.width() - 1), std::min(y0, image_.height() - 1)));
  return Rgb(uint8_t((red + count / 2) / count), uint8_t((green + count / 2) / count),
             uint8_t((blue + count / 2) / count));
}

}  // namespace velora::platform::qt
