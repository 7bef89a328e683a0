#pragma once
// The design's 800 x 600 screen on the real one. Windows place themselves in
// design pixels; the stage is the largest area of that proportion that fits
// the primary screen, centred, and one scale maps design pixels to the
// screen's (logical) pixels for every window: 1 on an 800 x 600 screen (or
// one switched to that size), fractional elsewhere. Text, pages, movies and
// canvases are drawn at that scale at the screen's own resolution.
// An unscaled stage is the screen itself at scale 1 (the installer's window,
// placed in the screen's pixels).
#include <QObject>
#include <QPointF>
#include <QRect>

namespace velora::platform::qt {

struct StageFit {
  double scale = 1;
  QRect area;  // on the screen, in its logical pixels
};

class Stage : public QObject {
  Q_OBJECT
 public:
  static constexpr int kWidthPx = 800;
  static constexpr int kHeightPx = 600;

  // The stage on a screen of that geometry.
  static StageFit Fit(const QRect& screen);

  enum class Kind { Design, Unscaled };

  // Follows the primary screen's geometry.
  explicit Stage(Kind kind);

  Kind kind() const { return kind_; }
  double scale() const { return fit_.scale; }
  // The stage on the screen, and the whole screen.
  QRect area() const { return fit_.area; }
  QRect screenArea() const { return screen_; }
  // Device pixels per design pixel: the canvases' resolution.
  double dotsPerPixel() const;

  // A design rectangle in pixels relative to the stage: edges are rounded
  // one by one, so controls that meet in the design meet on the screen.
  QRect toStage(const QRect& design) const;
  int toStage(int designPx) const;
  // A point in pixels relative to the stage, in design pixels.
  QPointF toDesign(const QPointF& onStage) const { return onStage / fit_.scale; }

 signals:
  // The screen changed size: windows and controls are placed again.
  void changed();

 private:
  void follow();

  Kind kind_;
  QRect screen_;
  StageFit fit_;
};

}  // namespace velora::platform::qt
