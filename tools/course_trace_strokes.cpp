/*
 * Turns a glyph's ink into a trace: HandStrokes yields parts in writing order, each part gets one
 * kind, and its strokes are thinned to spaced points.
 */
#include "tools/course_trace_strokes.h"

#include <algorithm>

namespace velora::tools {
namespace {

constexpr size_t kPointSpacing = 3;

writing::StrokeKind KindOf(const HandPart& part, bool vowelMark) {
  if (vowelMark) return writing::StrokeKind::Mark;
  if (part.large) return writing::StrokeKind::Body;
  size_t longest = 0;
  for (const HandStroke& stroke : part.strokes) longest = std::max(longest, stroke.line.size());
  // With depth 5, a longest line of 20 pixels is still a dot, 21 a mark.
  return longest <= size_t(4 * part.depth) ? writing::StrokeKind::Dot : writing::StrokeKind::Mark;
}

}  // namespace

writing::GlyphTrace TraceOfGlyph(const InkMask& ink, double points, bool vowelMark) {
  writing::GlyphTrace trace{points, {}};
  for (const HandPart& part : HandStrokes(ink)) {
    const writing::StrokeKind kind = KindOf(part, vowelMark);
    for (const HandStroke& stroke : part.strokes) {
      writing::TraceStroke traced{kind, std::min(stroke.width, 255), {}};
      for (size_t i = 0; i < stroke.line.size(); i += kPointSpacing)
        traced.points.push_back({double(stroke.line[i].first), double(stroke.line[i].second)});
      // The stroke's end must survive the spacing: 8 pixels keep 0, 3, 6 and then 7; with 7 the
      // loop already took the last.
      const auto [x, y] = stroke.line.back();
      if ((stroke.line.size() - 1) % kPointSpacing != 0)
        traced.points.push_back({double(x), double(y)});
      trace.strokes.push_back(std::move(traced));
    }
  }
  return trace;
}

}  // namespace velora::tools
