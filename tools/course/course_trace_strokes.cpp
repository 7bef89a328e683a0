#include "tools/course/course_trace_strokes.h"

#include <algorithm>

namespace velora::tools {
namespace {

constexpr size_t kPointSpacing = 3;

// A part that spans a fifth of the font size or less is a small part when it
// is lighter than three quarters of the largest part or lies wholly above or
// below it, however heavy (the dots of an initial ta weigh as much as its
// tooth): a dot when compact (dots that touch in the font make a dash no
// longer than four times its width), else a mark. Other parts are bodies when
// large, else marks; every part of a vowel mark's glyph is a mark.
writing::StrokeKind KindOf(const HandPart& part, const HandPart& largest, double emPixels,
                           bool vowelMark) {
  if (vowelMark) return writing::StrokeKind::Mark;
  size_t longest = 0;
  for (const HandStroke& stroke : part.strokes) longest = std::max(longest, stroke.line.size());
  const bool apart = part.bottom < largest.top || part.top > largest.bottom;
  if (&part != &largest && (part.pixels * 4 < largest.pixels * 3 || apart) &&
      double(longest) <= 0.2 * emPixels)
    return longest <= 8 * size_t(part.depth) ? writing::StrokeKind::Dot : writing::StrokeKind::Mark;
  return part.large ? writing::StrokeKind::Body : writing::StrokeKind::Mark;
}

}  // namespace

writing::GlyphTrace TraceOfGlyph(const InkMask& ink, double points, bool vowelMark) {
  writing::GlyphTrace trace{points, {}};
  const std::vector<HandPart> parts = HandStrokes(ink);
  const auto largest =
      std::max_element(parts.begin(), parts.end(),
                       [](const HandPart& a, const HandPart& b) { return a.pixels < b.pixels; });
  // The bodies in the pen's order, then the dots and marks in theirs.
  for (bool bodies : {true, false})
    for (const HandPart& part : parts) {
      const writing::StrokeKind kind = KindOf(part, *largest, points * 96 / 72, vowelMark);
      if ((kind == writing::StrokeKind::Body) != bodies) continue;
      for (const HandStroke& stroke : part.strokes) {
        writing::TraceStroke traced{kind, std::min(stroke.width, 255), {}};
        for (size_t i = 0; i < stroke.line.size(); i += kPointSpacing)
          traced.points.push_back({double(stroke.line[i].first), double(stroke.line[i].second)});
        const auto [x, y] = stroke.line.back();
        if ((stroke.line.size() - 1) % kPointSpacing != 0)
          traced.points.push_back({double(x), double(y)});
        trace.strokes.push_back(std::move(traced));
      }
    }
  return trace;
}

}  // namespace velora::tools
