// Whether a written text stays on its board, from font metrics: a font of
// three square glyphs placed the way the players place them.
#include "tools/course/course_check_fit.h"

#include <gtest/gtest.h>

namespace velora::tools {
namespace {

// 1000 units an em: 64 pixels at 48 points, 192 at 144.
FontMetrics SquareFont(int ascent, int inkTop, int inkBottom, int advance) {
  FontMetrics font;
  font.unitsPerEm = 1000;
  font.ascent = ascent;
  font.glyphs['a'] = {advance, true, 0, inkBottom, advance, inkTop};
  font.glyphs['m'] = {0, true, 50, inkTop, 250, inkTop + 150};  // a mark over the next glyph
  font.glyphs[' '] = {advance, false, 0, 0, 0, 0};
  return font;
}

TEST(BoardFitTest, GlyphsInsideEveryBoardFit) {
  const FontMetrics font = SquareFont(900, 500, -300, 500);
  for (const WritingBoard& board : WritingBoards())
    EXPECT_EQ(BoardOverflow(font, board, "ma"), "") << board.name;
}

TEST(BoardFitTest, EachEdgeIsReportedWithItsOverflow) {
  const WritingBoard& popup = WritingBoards()[1];  // 163 x 244, glyph 29 pixels up, centred on 150
  struct Case {
    const char* what;
    FontMetrics font;
    std::string glyphs;
    std::string expected;
  };
  const std::vector<Case> cases = {
      // Baseline at 1 - 30 + 0.192 * 900 = 143.8; a descender of 700 units ends at 278.2.
      {"tail", SquareFont(900, 500, -700, 500), "a", "35 pixels under the bottom"},
      // A mark 150 units over an ink top of 700 reaches 850: 143.8 - 163.2 = -19.4.
      {"mark", SquareFont(900, 700, -100, 500), "ma", "20 pixels over the top"},
      // 960 units = 184.3 pixels (184 rounded): centring (150 - 184) / 2 - 18 = -35, left at -15,
      // right at 169.3.
      {"wide letter", SquareFont(900, 500, -100, 960), "a",
       "15 pixels off the left edge, 7 pixels off the right edge"},
  };
  for (const Case& c : cases) {
    const std::string overflow = BoardOverflow(c.font, popup, c.glyphs);
    EXPECT_NE(overflow.find(c.expected), std::string::npos) << c.what << ": " << overflow;
    EXPECT_NE(overflow.find("on the letter pop-up's board (163 x 244 pixels at 144 points)"),
              std::string::npos)
        << c.what;
  }
}

TEST(BoardFitTest, AWordWiderThanTheMainBoardRunsOffBothSides) {
  const WritingBoard& main = WritingBoards()[0];             // 153 wide, centred on 153
  const FontMetrics font = SquareFont(900, 500, -100, 500);  // 32 pixels a glyph at 48 points
  EXPECT_EQ(BoardOverflow(font, main, "aaaa"), "");
  // Six glyphs: 192 pixels, centring (153 - 192) / 2 - 18 = -37.5, to -38: from -18 to 174.
  EXPECT_NE(BoardOverflow(font, main, "aaaaaa")
                .find("18 pixels off the left edge, 21 pixels off the right edge"),
            std::string::npos)
      << BoardOverflow(font, main, "aaaaaa");
}

}  // namespace
}  // namespace velora::tools
