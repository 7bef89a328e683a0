/*
 * Lays out a glyph string in pixels from the font's metrics and tells how far its ink leaves a
 * board. A first pass adds up the advances, which gives the centring; a second widens a box around
 * the ink and keeps the worst cut on the hidden glyph canvas. What sticks out is then put into
 * words, edge by edge. Rounding happens at fixed steps on the way, so their order affects the
 * result.
 */
#include "tools/course/course_check_fit.h"

#include <algorithm>
#include <cmath>

namespace velora::tools {
namespace {

constexpr double kScreenDpi = 96;
constexpr int kCentringShift = 18;
// Antialiased edges: a glyph may touch the edge by half a pixel.
constexpr double kEdgeSlack = 0.5;

// nearbyint follows the current rounding mode, which by default takes halves to the even number:
// -37.5 becomes -38.
int RoundHalfEven(double value) { return int(std::nearbyint(value)); }

}  // namespace

// A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips: 2445 x 3660 gives 163 x 244. The tests
// pick boards by index, so the order matters.
const std::vector<WritingBoard>& WritingBoards() {
  // The main window's board in its narrow layout (153 x 161) and its glyph
  // canvas of 200 x 150; the pop-ups' canvases of 2445 x 3660 and 6885 x 4980
  // twips, their glyph canvases 300 x 250.
  static const std::vector<WritingBoard> boards = {
      {"the main window's board", writing::kMainWindowPen, 153, 161, 200, 150},
      {"the letter pop-up's board", writing::kLetterPopupPen, 163, 244, 300, 250},
      {"the speaking window's board", writing::kSpeakingPen, 459, 332, 300, 250},
  };
  return boards;
}

std::string BoardOverflow(const FontMetrics& font, const WritingBoard& board,
                          const std::string& glyphs) {
  // Pixels per font unit: 144 points at 1000 units an em give 144 * 96 / 72 / 1000 = 0.192.
  const double scale = board.pen.fontSize * kScreenDpi / 72 / font.unitsPerEm;
  std::vector<int> offsets;
  int width = 0;
  for (unsigned char code : glyphs) {
    offsets.push_back(width);
    auto found = font.glyphs.find(code);
    // Advances are rounded one by one before they are added: 960 units at 0.192 are 184.32, so
    // 184. A code the font lacks takes no width.
    if (found != font.glyphs.end()) width += int(std::round(found->second.advance * scale));
  }
  const int centring = RoundHalfEven((board.pen.centringWidth - width) / 2.0 - kCentringShift);
  const double baseline = writing::kGlyphOriginY + board.pen.shiftY + font.ascent * scale;
  const double glyphBaseline = writing::kGlyphOriginY + font.ascent * scale;
  // The box starts as the board itself, so an edge the ink does not cross comes out as an overflow
  // of 0.
  double left = 0, right = board.widthPx, top = 0, bottom = board.heightPx;
  double cut = 0;  // how far a glyph runs off its hidden canvas
  for (size_t i = 0; i < glyphs.size(); ++i) {
    auto found = font.glyphs.find(static_cast<unsigned char>(glyphs[i]));
    if (found == font.glyphs.end() || !found->second.hasInk) continue;
    const GlyphMetrics& g = found->second;
    const double x = writing::kGlyphOriginX + offsets[i] + centring;
    left = std::min(left, x + g.xMin * scale);
    right = std::max(right, x + g.xMax * scale);
    // Font units count upwards from the baseline and pixels downwards, hence the subtraction.
    top = std::min(top, baseline - g.yMax * scale);
    bottom = std::max(bottom, baseline - g.yMin * scale);
    // On the hidden canvas a glyph stands at the plain origin, without offset, centring or the
    // pen's vertical shift.
    cut = std::max({cut, -(writing::kGlyphOriginX + g.xMin * scale),
                    writing::kGlyphOriginX + g.xMax * scale - board.glyphCanvasWidthPx,
                    -(glyphBaseline - g.yMax * scale),
                    glyphBaseline - g.yMin * scale - board.glyphCanvasHeightPx});
  }
  std::vector<std::string> faults;
  auto report = [&](double pixels, const std::string& what) {
    // Overflow is rounded up for the report: 34.2 pixels read as 35.
    if (pixels > kEdgeSlack)
      faults.push_back(std::to_string(int(std::ceil(pixels))) + " pixels " + what);
  };
  report(-left, "off the left edge");
  report(right - board.widthPx, "off the right edge");
  report(-top, "over the top");
  report(bottom - board.heightPx, "under the bottom");
  report(cut, "off the glyph canvas it is first printed on (" +
                  std::to_string(board.glyphCanvasWidthPx) + " x " +
                  std::to_string(board.glyphCanvasHeightPx) + "), so cut");
  if (faults.empty()) return "";
  std::string text = "runs";
  for (size_t i = 0; i < faults.size(); ++i) text += (i == 0 ? " " : ", ") + faults[i];
  return text + " on " + board.name + " (" + std::to_string(board.widthPx) + " x " +
         std::to_string(board.heightPx) + " pixels at " + std::to_string(int(board.pen.fontSize)) +
         " points)";
}

}  // namespace velora::tools
