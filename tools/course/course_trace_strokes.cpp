#include "tools/course/course_trace_strokes.h"

#include <algorithm>

namespace velora::tools {
namespace {

constexpr size_t kPointSpacing = 3;

// A part reaches the baseline when it has ink above it and comes down to
// within this share of the font's pixel size of it (a stroke that ends on
// the line).
constexpr double kBaselineBand = 0.03;

bool ReachesBaseline(const HandPart& part, double baselineY, double emPixels) {
  return part.top <= baselineY && part.bottom >= baselineY - kBaselineBand * emPixels;
}

// A small part is a dot when compact (dots that touch in the font make a dash
// no longer than four times its width), else a mark.
writing::StrokeKind SmallPartKind(const HandPart& part) {
  size_t longest = 0;
  for (const HandStroke& stroke : part.strokes) longest = std::max(longest, stroke.line.size());
  return longest <= 8 * size_t(part.depth) ? writing::StrokeKind::Dot : writing::StrokeKind::Mark;
}

}  // namespace

writing::GlyphTrace TraceOfGlyph(const InkMask& ink, double points, double baselineY,
                                 bool vowelMark) {
  writing::GlyphTrace trace{points, {}};
  const std::vector<HandPart> parts = HandStrokes(ink);
  const double emPixels = points * 96 / 72;
  std::vector<writing::StrokeKind> kinds;
  for (const HandPart& part : parts)
    kinds.push_back(vowelMark ? writing::StrokeKind::Mark
                    : part.large && ReachesBaseline(part, baselineY, emPixels)
                        ? writing::StrokeKind::Body
                        : SmallPartKind(part));
  if (!vowelMark && !parts.empty() &&
      std::find(kinds.begin(), kinds.end(), writing::StrokeKind::Body) == kinds.end()) {
    const auto largest =
        std::max_element(parts.begin(), parts.end(),
                         [](const HandPart& a, const HandPart& b) { return a.pixels < b.pixels; });
    kinds[size_t(largest - parts.begin())] = writing::StrokeKind::Body;
  }
  // The bodies in the pen's order, then the dots and marks in theirs.
  for (bool bodies : {true, false})
    for (size_t p = 0; p < parts.size(); ++p) {
      const HandPart& part = parts[p];
      const writing::StrokeKind kind = kinds[p];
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
