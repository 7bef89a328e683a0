#pragma once
// The trace file of one glyph: its hand strokes as the tracing window checks
// them, with their kinds.
#include "tools/course/course_pen_path.h"
#include "writing/trace_file.h"

namespace velora::tools {

// Each part by its role in the letter: the main strokes (bodies) are the large
// parts that come down to the baseline from above (row baselineY of the
// canvas), or the largest
// part when none does (a sign written above the line); the other parts are
// dots when compact (a dash of touching dots too), else marks (hamza, madda);
// every part of a vowel mark's glyph is a mark. The bodies come first, then
// the dots and marks, each in the pen's order. Points are kept about 3 pixels
// apart.
writing::GlyphTrace TraceOfGlyph(const InkMask& ink, double points, double baselineY,
                                 bool vowelMark);

}  // namespace velora::tools
