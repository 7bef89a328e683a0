#pragma once
// The trace file of one glyph: its hand strokes as the tracing window checks
// them, with their kinds.
#include "tools/course_pen_path.h"
#include "writing/trace_file.h"

namespace velora::tools {

// Large parts are bodies; small compact ones (no longer than twice their
// width) dots, other small ones marks; every part of a vowel mark's glyph is a
// mark. Points are kept about 3 pixels apart.
writing::GlyphTrace TraceOfGlyph(const InkMask& ink, double points, bool vowelMark);

}  // namespace velora::tools
