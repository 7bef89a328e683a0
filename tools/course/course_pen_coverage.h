#pragma once
// How much of a glyph the writing player uncovers with a pen path.
#include <vector>

#include "platform/canvas.h"
#include "tools/course/course_pen_path.h"

namespace velora::tools {

struct PenCoverage {
  long ink = 0;        // lit pixels of the glyph
  long uncovered = 0;  // of them, lit on the visible canvas, in the worst case
  double share() const { return ink == 0 ? 1.0 : double(uncovered) / double(ink); }
};

// Plays the points as the player does: points 1 to N - 1 are visited, two of
// every three visits copy the square of side 2h around the point from hidden
// to visible. The skip counter carries over from earlier texts, so every start
// value (0, 1, 2) is played and the worst result is returned. visible is
// cleared to black before each run.
PenCoverage PlayPenPath(const platform::CanvasSurface& hidden, const std::vector<PenPoint>& points,
                        int halfSide, platform::CanvasSurface& visible);

}  // namespace velora::tools
