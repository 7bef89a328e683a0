#pragma once
// The trace file of one glyph: its hand strokes as the tracing window checks
// them, with their kinds.
#include "tools/course/course_pen_path.h"
#include "writing/trace_file.h"

namespace velora::tools {

// Parts that span a fifth of the font size or less and are lighter than 3/4 of
// the largest or lie above or below it are dots when compact (a dash of
// touching dots too), else marks; other parts are bodies when large, else
// marks; every part of a vowel mark's glyph is a mark. The bodies come first, then the dots and
// marks, each in the pen's order. Points are kept about 3 pixels apart.
writing::GlyphTrace TraceOfGlyph(const InkMask& ink, double points, bool vowelMark);

}  // namespace velora::tools
