// Trace strokes on glyph-like shapes: one stroke a line of ink, from where a
// hand sets down, the body before its dot, kinds by role, size and shape.
#include "tools/course/course_trace_strokes.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_canvas.h"
#include "tools/course/course_glyph_ink.h"

namespace velora::tools {
namespace {

using platform::headless::HeadlessCanvas;
using writing::StrokeKind;

struct Stroke {
  int x1, y1, x2, y2, width;
};

InkMask Ink(const std::vector<Stroke>& strokes) {
  HeadlessCanvas canvas;
  canvas.resize(160, 130);
  canvas.fill(kCanvasBlack);
  for (const Stroke& s : strokes) canvas.drawLine(s.x1, s.y1, s.x2, s.y2, kGlyphWhite, s.width);
  return InkOf(canvas);
}

bool Near(writing::TracePoint p, double x, double y, double within) {
  return std::abs(p.x - x) <= within && std::abs(p.y - y) <= within;
}

TEST(TraceStrokesTest, ABowlWithADotIsOneBodyStrokeFromTheTopRightThenADot) {
  // A riser down into a flat bowl, right to left, and a dot below.
  const InkMask ink = Ink({{130, 30, 130, 80, 7}, {130, 80, 20, 80, 7}, {70, 105, 70, 105, 8}});
  const writing::GlyphTrace trace = TraceOfGlyph(ink, 144, 80, SmallParts::BySize);
  EXPECT_EQ(trace.fontSize, 144);
  ASSERT_EQ(trace.strokes.size(), 2u) << writing::FormatGlyphTrace(trace);
  const writing::TraceStroke& body = trace.strokes[0];
  EXPECT_EQ(body.kind, StrokeKind::Body);
  EXPECT_TRUE(Near(body.points.front(), 130, 30, 4)) << writing::FormatGlyphTrace(trace);
  EXPECT_TRUE(Near(body.points.back(), 20, 80, 4)) << writing::FormatGlyphTrace(trace);
  EXPECT_NEAR(body.width, 7, 2);
  // About 3 pixels apart along the line.
  EXPECT_GT(body.points.size(), 140u / 4);
  EXPECT_LT(body.points.size(), 140u / 2);
  const writing::TraceStroke& dot = trace.strokes[1];
  EXPECT_EQ(dot.kind, StrokeKind::Dot);
  for (const auto& p : dot.points) EXPECT_TRUE(Near(p, 70, 105, 5));
}

TEST(TraceStrokesTest, SmallPartsAreDotsOrMarksAndAVowelsPartsAreMarks) {
  // A long body, a small dot and a small but long stroke (as a hamza).
  const InkMask ink = Ink({{150, 60, 10, 60, 6}, {40, 100, 40, 100, 6}, {120, 15, 90, 15, 4}});
  const auto kinds = [](const writing::GlyphTrace& trace) {
    std::vector<StrokeKind> found;
    for (const auto& stroke : trace.strokes) found.push_back(stroke.kind);
    return found;
  };
  EXPECT_EQ(kinds(TraceOfGlyph(ink, 144, 60, SmallParts::BySize)),
            (std::vector<StrokeKind>{StrokeKind::Body, StrokeKind::Mark, StrokeKind::Dot}));
  EXPECT_EQ(kinds(TraceOfGlyph(ink, 144, 60, SmallParts::All)),
            (std::vector<StrokeKind>{StrokeKind::Mark, StrokeKind::Mark, StrokeKind::Mark}));
  // The letter says what they are: a dotted letter's are dots, whatever their
  // shape, a hamza's or madda's marks; the body stays the body.
  EXPECT_EQ(kinds(TraceOfGlyph(ink, 144, 60, SmallParts::Dots)),
            (std::vector<StrokeKind>{StrokeKind::Body, StrokeKind::Dot, StrokeKind::Dot}));
  EXPECT_EQ(kinds(TraceOfGlyph(ink, 144, 60, SmallParts::Marks)),
            (std::vector<StrokeKind>{StrokeKind::Body, StrokeKind::Mark, StrokeKind::Mark}));
}

TEST(TraceStrokesTest, TheSmallPartsOfAGlyphGoByItsLetters) {
  const std::pair<int, SmallParts> cases[] = {
      {81, SmallParts::Dots},     // theh, medial: three dots that touch
      {109, SmallParts::Dots},    // sheen, medial
      {72, SmallParts::Dots},     // teh marbuta
      {68, SmallParts::Dots},     // beh
      {54, SmallParts::Marks},    // alef with madda
      {60, SmallParts::Marks},    // alef with hamza below
      {58, SmallParts::Marks},    // waw with hamza
      {62, SmallParts::Marks},    // yeh with hamza: no dots under it
      {172, SmallParts::Marks},   // lam-alef with hamza above
      {66, SmallParts::BySize},   // alef
      {233, SmallParts::BySize},  // kaf, with its small stroke inside
      {182, SmallParts::All},     // fatha
      {186, SmallParts::All},     // dammatan
  };
  for (const auto& [code, small] : cases) EXPECT_EQ(SmallPartsOf(code), small) << code;
}

TEST(TraceStrokesTest, WideStrokesLeaveNoSpursAndATinyPartKeepsAPoint) {
  // Thick teeth on a thick base: a stroke per line of ink, none a corner's spur.
  const InkMask teeth = Ink({{20, 80, 140, 80, 12}, {40, 40, 40, 80, 10}, {80, 40, 80, 80, 10}});
  const writing::GlyphTrace trace = TraceOfGlyph(teeth, 144, 80, SmallParts::BySize);
  EXPECT_LE(trace.strokes.size(), 3u) << writing::FormatGlyphTrace(trace);
  for (const auto& stroke : trace.strokes) EXPECT_GE(stroke.points.size() * 3, 20u);
  const writing::GlyphTrace speck =
      TraceOfGlyph(Ink({{50, 50, 51, 50, 2}}), 48, 100, SmallParts::BySize);
  ASSERT_EQ(speck.strokes.size(), 1u);
  EXPECT_FALSE(speck.strokes[0].points.empty());
  EXPECT_TRUE(writing::ParseGlyphTrace(writing::FormatGlyphTrace(speck)));
}

TEST(TraceStrokesTest, ALargeDotIsStillADotAndComesAfterTheBody) {
  // A tooth and its base, and to their right a dot almost as heavy (as the
  // initial ba's): the pen writes the dot first, the trace after the body.
  const InkMask ink = Ink({{60, 30, 60, 80, 5}, {60, 80, 20, 80, 5}, {120, 100, 120, 100, 14}});
  const writing::GlyphTrace trace = TraceOfGlyph(ink, 144, 80, SmallParts::BySize);
  ASSERT_EQ(trace.strokes.size(), 2u) << writing::FormatGlyphTrace(trace);
  EXPECT_EQ(trace.strokes[0].kind, StrokeKind::Body);
  EXPECT_TRUE(Near(trace.strokes[0].points.front(), 60, 30, 4)) << writing::FormatGlyphTrace(trace);
  EXPECT_EQ(trace.strokes[1].kind, StrokeKind::Dot);
  EXPECT_TRUE(Near(trace.strokes[1].points.front(), 120, 100, 8))
      << writing::FormatGlyphTrace(trace);
}

std::vector<StrokeKind> KindsOf(const writing::GlyphTrace& trace) {
  std::vector<StrokeKind> kinds;
  for (const auto& stroke : trace.strokes) kinds.push_back(stroke.kind);
  return kinds;
}

TEST(TraceStrokesTest, TheMainStrokeOnTheBaselineComesFirstWhateverItsSizeOrPlace) {
  // An alef standing on the baseline (row 90) and a madda above it reaching
  // further right, longer than the alef.
  const InkMask madda = Ink({{60, 35, 60, 90, 6}, {95, 20, 30, 14, 6}});
  const writing::GlyphTrace alef = TraceOfGlyph(madda, 144, 90, SmallParts::BySize);
  EXPECT_EQ(KindsOf(alef), (std::vector<StrokeKind>{StrokeKind::Body, StrokeKind::Mark}))
      << writing::FormatGlyphTrace(alef);
  EXPECT_TRUE(Near(alef.strokes[0].points.front(), 60, 35, 5)) << writing::FormatGlyphTrace(alef);
  // A light tooth on its joining line, and a heavy heap of dots above it (as
  // a medial theh): the tooth is the letter.
  const InkMask heap = Ink(
      {{100, 70, 100, 90, 4}, {140, 90, 60, 90, 4}, {100, 40, 100, 40, 16}, {88, 50, 112, 50, 14}});
  const writing::GlyphTrace theh = TraceOfGlyph(heap, 144, 90, SmallParts::BySize);
  ASSERT_GE(theh.strokes.size(), 2u);
  EXPECT_EQ(theh.strokes.front().kind, StrokeKind::Body) << writing::FormatGlyphTrace(theh);
  EXPECT_EQ(theh.strokes.back().kind, StrokeKind::Dot) << writing::FormatGlyphTrace(theh);
  EXPECT_LT(theh.strokes.back().points.front().y, 70) << writing::FormatGlyphTrace(theh);
}

}  // namespace
}  // namespace velora::tools
