#pragma once
// The pen path of one glyph for its stroke file: made from the glyph's ink so
// that the writing player's pen squares uncover all of it.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace velora::tools {

// Which pixels of the hidden glyph canvas are lit.
struct InkMask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> lit;  // width * height, row by row
  bool at(int x, int y) const { return lit[static_cast<size_t>(y) * width + x] != 0; }
};

using PenPoint = std::pair<int, int>;

// The path writes the glyph's large parts right to left, then its dots and
// other small parts. In each part the pen follows the centre lines of the
// strokes, from the line end furthest to the top right, its stops spacing
// pixels apart (1 to h: the pace of the pen), crossing a stroke wider than the
// pen from side to side; then it touches up what is left, one point where it
// adds most. Each pixel of ink lies under the squares (side 2h, centred on a
// point) of two points whose places in the path differ by other than a
// multiple of three, so it is uncovered whichever one point in three the
// player skips. The last point is repeated at the end, as the player never
// visits a file's last point.
std::vector<PenPoint> PenPath(const InkMask& ink, int halfSide, double spacing);

// The glyph's strokes as a hand writes them, part by part in the pen's order
// (large parts right to left, then the small ones): the centre lines the pen
// path follows, each from where the pen sets down to where it lifts, without
// the short side lines that thinning leaves at the corners of wide strokes.
struct HandStroke {
  std::vector<PenPoint> line;
  int width = 1;  // the ink's width across the line, in pixels
};
struct HandPart {
  bool large = false;  // a quarter of the largest part or more
  size_t pixels = 0;
  int top = 0, bottom = 0;  // its rows
  int depth = 1;            // the deepest pixel's distance from the edge
  std::vector<HandStroke> strokes;
};
std::vector<HandPart> HandStrokes(const InkMask& ink);

}  // namespace velora::tools
