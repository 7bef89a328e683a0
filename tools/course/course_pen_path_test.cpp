// Pen paths on glyph-like shapes: the player uncovers every pixel whatever
// point it skips, parts are written large first and right to left.
#include "tools/course/course_pen_path.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/headless_canvas.h"
#include "tools/course/course_glyph_ink.h"
#include "tools/course/course_pen_coverage.h"

namespace velora::tools {
namespace {

using platform::headless::HeadlessCanvas;

struct Stroke {
  int x1, y1, x2, y2, width;
};

struct Shape {
  const char* name;
  std::vector<Stroke> strokes;
};

HeadlessCanvas Draw(const Shape& shape) {
  HeadlessCanvas canvas;
  canvas.resize(160, 120);
  canvas.fill(kCanvasBlack);
  for (const Stroke& s : shape.strokes)
    canvas.drawLine(s.x1, s.y1, s.x2, s.y2, kGlyphWhite, s.width);
  return canvas;
}

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"one pixel", {{50, 50, 50, 50, 1}}},
      {"a bowl with a dot", {{20, 80, 130, 80, 7}, {130, 80, 130, 50, 5}, {70, 100, 70, 100, 6}}},
      {"a tall stroke", {{40, 5, 40, 110, 3}}},
      {"a slanted hairline", {{10, 110, 150, 10, 1}}},
      {"three teeth",
       {{20, 60, 120, 60, 4}, {40, 40, 40, 60, 3}, {70, 40, 70, 60, 3}, {100, 40, 100, 60, 3}}},
  };
  return shapes;
}

TEST(PenPathTest, EveryPixelIsUncoveredAtBothPenSizesAndEverySpacing) {
  for (const Shape& shape : Shapes())
    for (int halfSide : {4, 6})
      for (double spacing : {1.0, 2.5, double(halfSide)}) {
        HeadlessCanvas hidden = Draw(shape);
        const std::vector<PenPoint> path = PenPath(InkOf(hidden), halfSide, spacing);
        HeadlessCanvas visible;
        visible.resize(hidden.widthPx(), hidden.heightPx());
        const PenCoverage coverage = PlayPenPath(hidden, path, halfSide, visible);
        EXPECT_GT(coverage.ink, 0) << shape.name;
        EXPECT_EQ(coverage.uncovered, coverage.ink)
            << shape.name << " h=" << halfSide << " spacing " << spacing;
      }
}

TEST(PenPathTest, CloserStopsMakeALongerPath) {
  const HeadlessCanvas hidden = Draw(Shapes()[1]);  // a bowl with a dot
  const size_t fastest = PenPath(InkOf(hidden), 6, 6).size();
  const size_t middle = PenPath(InkOf(hidden), 6, 3).size();
  const size_t slowest = PenPath(InkOf(hidden), 6, 1).size();
  EXPECT_LT(fastest, middle);
  EXPECT_LT(middle, slowest);
  // The 110-pixel bowl at one stop a pixel takes at least a point a pixel.
  EXPECT_GE(slowest, 110u);
}

TEST(PenPathTest, ThePlayerNeverReachesTheLastPointSoItIsRepeated) {
  HeadlessCanvas hidden = Draw(Shapes()[0]);
  const std::vector<PenPoint> path = PenPath(InkOf(hidden), 4, 4);
  ASSERT_GE(path.size(), 2u);
  EXPECT_EQ(path[path.size() - 1], path[path.size() - 2]);
}

TEST(PenPathTest, TheBodyIsWrittenRightToLeftAndTheDotAfterIt) {
  HeadlessCanvas hidden = Draw(Shapes()[1]);
  const std::vector<PenPoint> path = PenPath(InkOf(hidden), 4, 4);
  // The dot lies below the bowl, apart from it: its points come last.
  size_t firstDotPoint = path.size();
  for (size_t i = 0; i < path.size(); ++i)
    if (path[i].second > 90) {
      firstDotPoint = i;
      break;
    }
  ASSERT_LT(firstDotPoint, path.size());
  for (size_t i = firstDotPoint; i < path.size(); ++i) EXPECT_GT(path[i].second, 90);
  // The pen sets off at the body's right end and follows it to its left end
  // without turning back.
  EXPECT_GE(path.front().first, 128);
  const auto leftEnd = std::find_if(path.begin(), path.begin() + firstDotPoint,
                                    [](PenPoint p) { return p.first <= 24; });
  ASSERT_NE(leftEnd, path.begin() + firstDotPoint);
  for (auto p = path.begin() + 1; p <= leftEnd; ++p) EXPECT_LE(p->first, (p - 1)->first);
}

TEST(PenPathTest, AnUprightStrokeIsWrittenFromTheTopDown) {
  HeadlessCanvas hidden = Draw(Shapes()[2]);
  const std::vector<PenPoint> path = PenPath(InkOf(hidden), 4, 4);
  ASSERT_FALSE(path.empty());
  EXPECT_LE(path.front().second, 8);
  for (size_t i = 1; i < path.size() && path[i].second < 100; ++i)
    EXPECT_GE(path[i].second, path[i - 1].second);
}

TEST(PenPathTest, NoInkGivesNoPath) {
  HeadlessCanvas blank;
  blank.resize(40, 40);
  blank.fill(kCanvasBlack);
  EXPECT_TRUE(PenPath(InkOf(blank), 4, 4).empty());
}

TEST(PenPathTest, DroppingPointsLeavesInkHidden) {
  // A path with a gap in it does not reveal the whole glyph: the check sees it.
  HeadlessCanvas hidden = Draw(Shapes()[2]);
  std::vector<PenPoint> path = PenPath(InkOf(hidden), 4, 4);
  path.erase(path.begin() + 2, path.begin() + 8);
  HeadlessCanvas visible;
  visible.resize(hidden.widthPx(), hidden.heightPx());
  const PenCoverage coverage = PlayPenPath(hidden, path, 4, visible);
  EXPECT_LT(coverage.uncovered, coverage.ink);
}

}  // namespace
}  // namespace velora::tools
