#pragma once
// The pace of the pen: how many points a glyph's stroke file holds, so that
// the player writes a letter in about the time a learner watches it for.
#include <vector>

#include "tools/course/course_pen_path.h"

namespace velora::tools {

struct PenPace {
  double tickSeconds = 0;  // the player's tick on the classic clock
  double fewestSeconds = 0;
  double mostSeconds = 0;  // a letter's glyph takes between these
};

// At 144 points (the pop-ups, a 1 ms timer that ticks every 15.625 ms) a
// letter takes 1.8 to 2.7 s, 2 to 3 s with its fatha; at 48 points (the main
// window, a 20 ms timer that ticks every 31.25 ms) 0.8 to 1.2 s.
PenPace PenPaceAt(double points);

// The pen path of a glyph at that pace: the spacing of its stops is chosen
// between 1 and h pixels. Marks are written at the fastest spacing, as are
// glyphs that take long even so.
std::vector<PenPoint> PacedPenPath(const InkMask& ink, int halfSide, const PenPace& pace,
                                   bool isMark);

}  // namespace velora::tools
