/*
 * Draws a wheel of twelve spokes whose darkest spoke moves on with each advance(). There is no
 * timer here: the caller sets the pace, and advance() only moves step_ and asks for a repaint.
 */
#include "platform/qt/busy_indicator.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace velora::platform::qt {
namespace {

constexpr int kSpokes = 12;
constexpr int kSidePx = 64;

}  // namespace

BusyIndicator::BusyIndicator()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                           Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(kSidePx, kSidePx);
  setWindowTitle("VuRi");
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}

void BusyIndicator::advance() {
  step_ = (step_ + 1) % kSpokes;
  update();
}

void BusyIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), QColor(255, 255, 255));
  painter.setPen(QPen(QColor(0x63, 0x8C, 0xD3), 1));
  // A one-pixel outline reaches one pixel past the rectangle's size, so without this the right and
  // bottom edges would fall outside the window.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.translate(width() / 2.0, height() / 2.0);
  for (int i = 0; i < kSpokes; ++i) {
    // The spoke at step_ is darkest; the ones behind it fade out.
    int age = (step_ - i + kSpokes) % kSpokes;
    QColor colour(0x63, 0x8C, 0xD3);
    // Age 0 gives alpha 255; the oldest spoke, age 11, gives 255 - 183 = 72, still visible.
    colour.setAlpha(255 - age * 200 / kSpokes);
    painter.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0, -12), QPointF(0, -24));
    // The turns add up, so the same line drawn each time lands 30 degrees further on.
    painter.rotate(360.0 / kSpokes);
  }
}

}  // namespace velora::platform::qt
