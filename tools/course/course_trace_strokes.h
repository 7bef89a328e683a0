#pragma once
// The trace file of one glyph: its hand strokes as the tracing window checks
// them, with their kinds.
#include "tools/course/course_pen_path.h"
#include "writing/trace_file.h"

namespace velora::tools {

// What the parts of a glyph other than its main strokes are, from its letters.
enum class SmallParts {
  BySize,  // dots when compact (a dash of touching dots too), else marks
  Dots,    // a dotted letter: its dots, two or three touching ones too
  Marks,   // a hamza or madda
  All,     // a vowel mark: every part is a mark
};

// The small parts of the glyph code's letters (a ligature's too): a letter
// with a hamza or madda has marks, a dotted one dots; a ligature with both,
// and the other glyphs, go by size.
SmallParts SmallPartsOf(int code);

// Each part by its role in the letter: the main strokes (bodies) are the large
// parts that come down to the baseline from above (row baselineY of the
// canvas), or the largest part when none does (a sign written above the
// line); the other parts are dots or marks as `small` says. The bodies come
// first, then the dots and marks, each in the pen's order. Points are kept
// about 3 pixels apart.
writing::GlyphTrace TraceOfGlyph(const InkMask& ink, double points, double baselineY,
                                 SmallParts small);

}  // namespace velora::tools
