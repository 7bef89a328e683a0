/*
 * Places the design area on the primary screen and converts design pixels to screen pixels.
 * follow() recomputes the fit when the screen changes and emits changed() for users of the old
 * one.
 */
#include "platform/qt/stage.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace velora::platform::qt {

StageFit Stage::Fit(const QRect& screen) {
  StageFit fit;
  if (screen.isEmpty()) {
    fit.area = QRect(screen.topLeft(), QSize(kWidthPx, kHeightPx));
    return fit;
  }
  // The smaller ratio keeps the whole design visible. Were the design 800 by 600, a 1920 by 1080
  // screen would give min(2.4, 1.8) = 1.8: an area of 1440 by 1080, starting 240 pixels in.
  fit.scale = std::min(double(screen.width()) / kWidthPx, double(screen.height()) / kHeightPx);
  const int width = std::min(screen.width(), int(std::lround(kWidthPx * fit.scale)));
  const int height = std::min(screen.height(), int(std::lround(kHeightPx * fit.scale)));
  fit.area = QRect(screen.x() + (screen.width() - width) / 2,
                   screen.y() + (screen.height() - height) / 2, width, height);
  return fit;
}

Stage::Stage(Kind kind) : kind_(kind) {
  follow();
  auto watch = [this](QScreen* screen) {
    if (screen) connect(screen, &QScreen::geometryChanged, this, &Stage::follow);
  };
  watch(QGuiApplication::primaryScreen());
  connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this, watch](QScreen* screen) {
    watch(screen);
    follow();
  });
}

void Stage::follow() {
  QScreen* primary = QGuiApplication::primaryScreen();
  const QRect screen = primary ? primary->geometry() : QRect(0, 0, kWidthPx, kHeightPx);
  if (screen == screen_) return;
  // A null screen_ marks the constructor's call, which emits nothing.
  const bool first = screen_.isNull();
  screen_ = screen;
  fit_ = kind_ == Kind::Design ? Fit(screen) : StageFit{1, screen};
  if (!first) emit changed();
}

double Stage::dotsPerPixel() const {
  QScreen* primary = QGuiApplication::primaryScreen();
  return fit_.scale * (primary ? primary->devicePixelRatio() : 1.0);
}

int Stage::toStage(int designPx) const { return int(std::lround(designPx * fit_.scale)); }

QRect Stage::toStage(const QRect& design) const {
  // Edges are rounded, not sizes, so adjoining rectangles still meet. At scale 1.5, left 1 and
  // width 1 give edges 2 and 3.
  const int left = toStage(design.left());
  const int top = toStage(design.top());
  return QRect(left, top, toStage(design.left() + design.width()) - left,
               toStage(design.top() + design.height()) - top);
}

}  // namespace velora::platform::qt
