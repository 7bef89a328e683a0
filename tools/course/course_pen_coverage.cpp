/*
 * Replays a pen path with each phase of the skip counter and reports the run that leaves the
 * largest share of the glyph's ink uncovered.
 */
#include "tools/course/course_pen_coverage.h"

#include <algorithm>

namespace velora::tools {
using platform::kBlack;

namespace {

bool Lit(const platform::CanvasSurface& canvas, int x, int y) {
  return (canvas.pixel(x, y) & 0xFFFFFF) != kBlack;
}

}  // namespace

PenCoverage PlayPenPath(const platform::CanvasSurface& hidden, const std::vector<PenPoint>& points,
                        int halfSide, platform::CanvasSurface& visible) {
  PenCoverage worst;
  for (int start = 0; start < 3; ++start) {
    visible.fill(kBlack);
    int counter = start;
    // The last point is not visited; PenPath repeats its final point, so no stop is lost. From
    // start 0, points 0 and 2 copy and point 1 is skipped.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      counter = (counter + 1) % 3;
      if (counter > 1) continue;
      const auto [x, y] = points[i];
      visible.copySquareFrom(hidden, x - halfSide, y - halfSide, 2 * halfSide, 2 * halfSide,
                             x - halfSide, y - halfSide, 255);
    }
    PenCoverage run;
    for (int y = 0; y < hidden.heightPx(); ++y)
      for (int x = 0; x < hidden.widthPx(); ++x)
        if (Lit(hidden, x, y)) {
          ++run.ink;
          if (Lit(visible, x, y)) ++run.uncovered;
        }
    // Only the figures are kept: visible ends up holding the run from start 2.
    if (start == 0 || run.share() < worst.share()) worst = run;
  }
  return worst;
}

}  // namespace velora::tools
