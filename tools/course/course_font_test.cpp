// The display font a01 as the canvas draws it: every glyph the shaping can
// produce is in it, shaped words join, and the stroke files built from it let
// the players uncover every glyph at both sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "shaping/glyph_map.h"
#include "shaping/shaping.h"
#include "tools/course/course_check_fit.h"
#include "tools/course/course_font_metrics.h"
#include "tools/course/course_glyph_ink.h"
#include "tools/course/course_pen_coverage.h"
#include "tools/course/course_pen_pace.h"
#include "tools/course/course_pen_path.h"
#include "writing/alphabet.h"
#include "writing/writing_player.h"

namespace velora::tools {
namespace {

constexpr uint8_t kRemovedGlyph = 209;  // the substitutions take it out of every result

class DisplayFontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { family_ = LoadFontFile(VELORA_COURSE_FONT); }
  void SetUp() override { ASSERT_TRUE(family_) << VELORA_COURSE_FONT; }

  static long InkOfGlyph(uint8_t code) {
    const InkMask ink = InkOf(*RenderGlyph(*family_, 48, code));
    return std::count(ink.lit.begin(), ink.lit.end(), 1);
  }

  struct Part {
    long size = 0;
    int left = 0;
    int right = 0;
  };

  // Parts of a drawn text whose pixels touch, largest first.
  static std::vector<Part> PartsOfText(const std::string& glyphs) {
    auto canvas = MakeCanvas(400, 140, kCanvasBlack);
    canvas->drawText(writing::kGlyphOriginX, writing::kGlyphOriginY, glyphs,
                     platform::Font{*family_, 48}, kGlyphWhite);
    const InkMask ink = InkOf(*canvas);
    std::vector<Part> parts;
    std::vector<uint8_t> seen(ink.lit.size(), 0);
    for (int start = 0; start < int(ink.lit.size()); ++start) {
      if (!ink.lit[start] || seen[start]) continue;
      Part part{0, ink.width, 0};
      std::vector<int> stack{start};
      seen[start] = 1;
      while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int x = at % ink.width, y = at / ink.width;
        ++part.size;
        part.left = std::min(part.left, x);
        part.right = std::max(part.right, x);
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= ink.width || ny >= ink.height) continue;
            const int next = ny * ink.width + nx;
            if (ink.lit[next] && !seen[next]) {
              seen[next] = 1;
              stack.push_back(next);
            }
          }
      }
      parts.push_back(part);
    }
    std::sort(parts.begin(), parts.end(),
              [](const Part& a, const Part& b) { return a.size > b.size; });
    return parts;
  }

  // Where glyph i of the text ends on the canvas.
  static int GlyphEnd(const std::string& glyphs, size_t i) {
    auto canvas = MakeCanvas(10, 10, kCanvasBlack);
    return writing::kGlyphOriginX +
           int(canvas->textWidth(glyphs.substr(0, i + 1), platform::Font{*family_, 48}));
  }

  static std::optional<std::string> family_;
};

std::optional<std::string> DisplayFontTest::family_;

TEST_F(DisplayFontTest, EveryGlyphTheShapingProducesHasInk) {
  for (const shaping::GlyphMapEntry& entry : shaping::GlyphMap()) {
    if (entry.glyph == ' ' || entry.glyph == kRemovedGlyph) continue;
    EXPECT_GT(InkOfGlyph(entry.glyph), 0) << "glyph " << int(entry.glyph);
  }
}

TEST_F(DisplayFontTest, MarksHaveNoAdvanceAndInkOverTheNextGlyph) {
  auto canvas = MakeCanvas(10, 10, kCanvasBlack);
  for (const shaping::GlyphMapEntry& entry : shaping::GlyphMap()) {
    if (entry.kind != shaping::GlyphKind::Mark) continue;
    const std::string mark(1, char(entry.glyph));
    EXPECT_EQ(canvas->textWidth(mark, platform::Font{*family_, 48}), 0) << int(entry.glyph);
    // Drawn at 20,1 its ink lies right of the pen, where the next glyph goes.
    const InkMask ink = InkOf(*RenderGlyph(*family_, 48, entry.glyph));
    for (int y = 0; y < ink.height; ++y)
      for (int x = 0; x < writing::kGlyphOriginX - 1; ++x)
        EXPECT_FALSE(ink.at(x, y)) << int(entry.glyph);
  }
}

TEST_F(DisplayFontTest, JoiningLettersTouchAcrossTheirGlyphs) {
  // teh teh teh (Windows-1256): final, medial and initial forms in one body
  // that runs from the first glyph's cell into the last one's.
  const std::string joined = shaping::ShapeCodePageText("\xCA\xCA\xCA");
  ASSERT_EQ(joined, std::string("\x4B\x4D\x4C"));
  const std::vector<Part> parts = PartsOfText(joined);
  ASSERT_FALSE(parts.empty());
  EXPECT_LT(parts[0].left, GlyphEnd(joined, 0) - 2);
  EXPECT_GT(parts[0].right, GlyphEnd(joined, 1) + 2);
  EXPECT_GT(parts[0].size, (InkOfGlyph(0x4B) + InkOfGlyph(0x4D) + InkOfGlyph(0x4C)) / 2);

  // Alef does not join the letter after it: no part of beh and alef (in
  // visual order) reaches across the boundary between their cells.
  const std::string apart = shaping::ShapeCodePageText("\xC7\xC8");
  ASSERT_EQ(apart, std::string("\x44\x42"));
  const int boundary = GlyphEnd(apart, 0);
  for (const Part& part : PartsOfText(apart))
    EXPECT_FALSE(part.left < boundary - 2 && part.right > boundary + 2)
        << part.left << ".." << part.right;
}

TEST_F(DisplayFontTest, PenPathsUncoverEveryGlyphAtBothSizes) {
  for (double points : {48.0, 144.0}) {
    const int halfSide = PenHalfSide(points);
    for (int code = 33; code <= 255; ++code) {
      auto hidden = RenderGlyph(*family_, points, uint8_t(code));
      const std::vector<PenPoint> path = PacedPenPath(InkOf(*hidden), halfSide, PenPaceAt(points),
                                                      writing::IsSecondPassCode(code));
      if (path.empty()) continue;
      EXPECT_LE(path.size(), 10000u) << code;
      auto visible = BlankLike(*hidden);
      const PenCoverage coverage = PlayPenPath(*hidden, path, halfSide, *visible);
      EXPECT_GE(coverage.share(), 0.995) << "glyph " << code << " at " << points << " points";
    }
  }
}

// Seconds the player takes over a glyph string at that size: one tick a point.
double WritingSeconds(const std::string& family, const std::string& glyphs, double points) {
  const PenPace pace = PenPaceAt(points);
  size_t ticks = 0;
  for (unsigned char code : glyphs)
    if (code > ' ')
      ticks += PacedPenPath(InkOf(*RenderGlyph(family, points, code)), PenHalfSide(points), pace,
                            writing::IsSecondPassCode(code))
                   .size();
  return double(ticks) * pace.tickSeconds;
}

TEST_F(DisplayFontTest, ThePopUpWritesALetterWithItsFathaInTwoToThreeSeconds) {
  int inRange = 0;
  for (int n = 1; n <= 28; ++n) {
    const std::string glyphs = writing::PrepareGlyphText(writing::TextPreparation::LetterPopup,
                                                         writing::AlphabetLetterText(n));
    const double seconds = WritingSeconds(*family_, glyphs, 144);
    // The shortest letters (dal, ra) stay quicker at the closest spacing.
    EXPECT_GE(seconds, 1.2) << "letter " << n;
    EXPECT_LE(seconds, 3.0) << "letter " << n;
    inRange += seconds >= 2.0;
  }
  EXPECT_GE(inRange, 21) << "most letters take 2 to 3 s";
}

TEST_F(DisplayFontTest, TheMainBoardWritesAWordInAboutASecondALetter) {
  // bayt, salam, miftah (Windows-1256)
  for (const char* word : {"\xC8\xED\xCA", "\xD3\xE1\xC7\xE3", "\xE3\xDD\xCA\xC7\xCD"}) {
    const std::string glyphs = shaping::ShapeCodePageText(word);
    const double perLetter =
        WritingSeconds(*family_, glyphs, 48) / double(std::string(word).size());
    EXPECT_GE(perLetter, 0.7) << word;
    EXPECT_LE(perLetter, 1.3) << word;
  }
}

FontMetrics CourseFontMetrics() {
  std::ifstream file(VELORA_COURSE_FONT, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  auto metrics = ReadFontMetrics(bytes);
  EXPECT_TRUE(metrics) << VELORA_COURSE_FONT;
  return metrics.value_or(FontMetrics{});
}

// The checker measures boards from the font's tables: they must say where the
// canvas draws each glyph.
TEST_F(DisplayFontTest, TheFontsMetricsSayWhereTheCanvasDrawsEachGlyph) {
  const FontMetrics font = CourseFontMetrics();
  const double scale = 144 * 96.0 / 72 / font.unitsPerEm;
  int measured = 0;
  for (const auto& [code, glyph] : font.glyphs) {
    if (!glyph.hasInk || code < 33) continue;
    const InkMask ink = InkOf(*RenderGlyph(*family_, 144, uint8_t(code)));
    int left = ink.width, right = -1, top = ink.height, bottom = -1;
    for (int y = 0; y < ink.height; ++y)
      for (int x = 0; x < ink.width; ++x)
        if (ink.at(x, y))
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
          bottom = std::max(bottom, y);
    if (right < 0) continue;
    ++measured;
    // The box of the outline's points holds the ink (an antialiased pixel
    // over), and is close to it: curves bend inside their control points.
    const double baseline = writing::kGlyphOriginY + font.ascent * scale;
    const double boxLeft = writing::kGlyphOriginX + glyph.xMin * scale,
                 boxRight = writing::kGlyphOriginX + glyph.xMax * scale;
    const double boxTop = baseline - glyph.yMax * scale, boxBottom = baseline - glyph.yMin * scale;
    EXPECT_GE(left, boxLeft - 1) << code;
    EXPECT_LE(right + 1, boxRight + 1) << code;
    EXPECT_GE(top, boxTop - 1) << code;
    EXPECT_LE(bottom + 1, boxBottom + 1) << code;
    EXPECT_LT((left - boxLeft) + (boxRight - right - 1) + (top - boxTop) + (boxBottom - bottom - 1),
              12)
        << code;
  }
  EXPECT_GT(measured, 150);
}

TEST_F(DisplayFontTest, EveryGlyphWithAMarkStaysOnEachBoard) {
  const FontMetrics font = CourseFontMetrics();
  const std::string marks =
      "\xB6\xEF\xBC\xB9\xBA\xBD\xBB\xB8\xCB";  // fatha, damma, kasra, tanweens, shadda, sukun
  for (int n = 1; n <= 28; ++n) {
    const std::string glyphs = writing::PrepareGlyphText(writing::TextPreparation::LetterPopup,
                                                         writing::AlphabetLetterText(n));
    EXPECT_EQ(BoardOverflow(font, WritingBoards()[1], glyphs), "") << "letter " << n;
  }
  // The pop-up writes only the alphabet's letters; the main window and the
  // speaking window write any word.
  for (const auto& [code, glyph] : font.glyphs) {
    if (code < 33 || writing::IsSecondPassCode(code)) continue;
    for (char mark : marks)
      for (const WritingBoard* board : {&WritingBoards()[0], &WritingBoards()[2]})
        EXPECT_EQ(BoardOverflow(font, *board, std::string(1, mark) + char(code)), "")
            << "glyph " << code;
  }
}

}  // namespace
}  // namespace velora::tools
