#include "tools/course/course_trace_strokes.h"

#include <algorithm>

#include "shaping/glyph_map.h"
#include "writing/writing_player.h"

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

bool IsDotted(char32_t letter) {
  switch (letter) {
    case U'\u0628':  // beh
    case U'\u0629':  // teh marbuta
    case U'\u062A':  // teh
    case U'\u062B':  // theh
    case U'\u062C':  // jeem
    case U'\u062E':  // khah
    case U'\u0630':  // thal
    case U'\u0632':  // zain
    case U'\u0634':  // sheen
    case U'\u0636':  // dad
    case U'\u0638':  // zah
    case U'\u063A':  // ghain
    case U'\u0641':  // feh
    case U'\u0642':  // qaf
    case U'\u0646':  // noon
    case U'\u064A':  // yeh
      return true;
    default:
      return false;
  }
}

// Alef with madda, alef with hamza above and below, waw and yeh with hamza.
bool CarriesHamzaOrMadda(char32_t letter) { return letter >= U'\u0622' && letter <= U'\u0626'; }

// A small part is a dot when compact (dots that touch in the font make a dash
// no longer than four times its width), else a mark.
writing::StrokeKind SmallPartKind(const HandPart& part) {
  size_t longest = 0;
  for (const HandStroke& stroke : part.strokes) longest = std::max(longest, stroke.line.size());
  return longest <= 8 * size_t(part.depth) ? writing::StrokeKind::Dot : writing::StrokeKind::Mark;
}

writing::StrokeKind KindOfSmallPart(const HandPart& part, SmallParts small) {
  switch (small) {
    case SmallParts::Dots:
      return writing::StrokeKind::Dot;
    case SmallParts::BySize:
      return SmallPartKind(part);
    case SmallParts::Marks:
    case SmallParts::All:
      break;
  }
  return writing::StrokeKind::Mark;
}

}  // namespace

SmallParts SmallPartsOf(int code) {
  if (writing::IsSecondPassCode(code)) return SmallParts::All;
  for (const shaping::GlyphMapEntry& entry : shaping::GlyphMap()) {
    if (entry.glyph != code) continue;
    const auto& text = entry.text;
    const bool dotted = std::any_of(text.begin(), text.end(), IsDotted);
    const bool hamza = std::any_of(text.begin(), text.end(), CarriesHamzaOrMadda);
    if (dotted != hamza) return dotted ? SmallParts::Dots : SmallParts::Marks;
  }
  return SmallParts::BySize;
}

writing::GlyphTrace TraceOfGlyph(const InkMask& ink, double points, double baselineY,
                                 SmallParts small) {
  writing::GlyphTrace trace{points, {}};
  const std::vector<HandPart> parts = HandStrokes(ink);
  const double emPixels = points * 96 / 72;
  std::vector<writing::StrokeKind> kinds;
  for (const HandPart& part : parts)
    kinds.push_back(small != SmallParts::All && part.large &&
                            ReachesBaseline(part, baselineY, emPixels)
                        ? writing::StrokeKind::Body
                        : KindOfSmallPart(part, small));
  if (small != SmallParts::All && !parts.empty() &&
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
