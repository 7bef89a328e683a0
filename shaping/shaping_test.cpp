/*
 * Pins the shaping down by example: keyboard codes or Windows-1256 bytes go in, and the exact
 * glyph codes in visual order are expected back. Two parameterized suites share ShapeCase but call
 * different entry points, so the same byte can mean different things in each. The long-text tests
 * make several calls in a row on purpose, because the shaping reuses one working table from call
 * to call.
 */
#include "shaping/shaping.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace velora::shaping {
namespace {

// Takes ints so that codes above 127 can be written plainly, and pushes byte by byte so that a 0
// stays in the text instead of ending it.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

std::vector<int> Codes(const std::string& s) {
  std::vector<int> codes;
  // Reading through unsigned char keeps glyphs above 127 positive; where char is signed, 178 would
  // otherwise compare as -78.
  for (unsigned char c : s) codes.push_back(c);
  return codes;
}

struct ShapeCase {
  // Becomes part of the test's name, so it must be unique within its suite and hold only letters
  // and digits.
  const char* name;
  std::string input;
  std::vector<int> glyphs;
};

class KeyboardShaping : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(KeyboardShaping, GivesTheGlyphsInVisualOrder) {
  EXPECT_EQ(Codes(ShapeForFont(GetParam().input)), GetParam().glyphs);
}

// Expected glyphs read from the last character to the first. Three teh (106) take initial 76,
// medial 77 and final 75, hence {75, 77, 76}. Case variants matter since codes 104 and 72 are 'h'
// and 'H': the pair 103, 104 matches the pattern 103, 72 and becomes 71, whose final glyph is 178.
// In LamAlefHamzaWord shaping first yields 239, 90, 182, 176, 182, 66, and the substitution then
// turns 176 into 172.
INSTANTIATE_TEST_SUITE_P(
    Examples, KeyboardShaping,
    ::testing::Values(
        ShapeCase{"Empty", "", {}}, ShapeCase{"LetterAloneIsIsolated", Bytes({106}), {74}},
        ShapeCase{"ThreeJoiningLetters", Bytes({106, 106, 106}), {75, 77, 76}},
        ShapeCase{"NonJoiningThenJoining", Bytes({104, 106}), {74, 66}},
        ShapeCase{"MarkDoesNotBreakTheJoin", Bytes({106, 33, 106}), {75, 41, 76}},
        ShapeCase{"LamAlefAfterJoiningLetterIsFinal", Bytes({106, 103, 104}), {178, 76}},
        ShapeCase{"LamAlefInsideAWordIsMedial", Bytes({115, 103, 104, 108}), {150, 177, 104}},
        ShapeCase{"LamAlefCaseVariants",
                  Bytes({71, 72, 32, 71, 104, 32, 103, 72}),
                  {176, 32, 176, 32, 176}},
        ShapeCase{"LamLamHehCapitals", Bytes({104, 71, 103, 73}), {39, 66}},
        ShapeCase{"ShaddaBeforeKasratanJoins", Bytes({126, 83}), {203}},
        ShapeCase{"KasratanBeforeShaddaStays", Bytes({83, 126}), {187, 189}},
        ShapeCase{"Code67LeavesNoGlyph", Bytes({106, 67, 106}), {75, 76}},
        ShapeCase{"Code67Alone", Bytes({67}), {}},
        ShapeCase{"CodeWithoutRowIsASpace", Bytes({106, 64, 106}), {74, 32, 74}},
        ShapeCase{"DigitCountsAsALetter", Bytes({106, 49}), {211, 76}},
        ShapeCase{"MedialAfterNonJoiningIsInitial", Bytes({104, 106, 106}), {75, 76, 66}},
        ShapeCase{"FinalAfterNonJoiningIsIsolated", Bytes({106, 104, 106}), {74, 67, 76}},
        ShapeCase{"MarkAtTheEnd", Bytes({106, 33}), {41, 74}},
        ShapeCase{"MarksAroundSpaces", Bytes({33, 32, 33}), {41, 32, 41}},
        // The brother, with its lam-alef-hamza repaired after shaping.
        ShapeCase{"LamAlefHamzaWord",
                  Bytes({104, 81, 103, 72, 81, 111, 69}),
                  {239, 90, 182, 172, 182, 66}},
        ShapeCase{"YehBeforeSukunAndHamza", Bytes({97, 100, 88, 120}), {244, 184, 167, 108}},
        // Zah's glyph 122 matches khah's 90 (its other case); the replacement
        // is written as it stands.
        ShapeCase{"PatternAfterShapingIgnoresCase",
                  Bytes({104, 81, 103, 72, 81, 47, 69}),
                  {239, 90, 182, 172, 182, 66}},
        ShapeCase{"PatternNeedsEveryByte",
                  Bytes({104, 81, 103, 72, 81, 0, 69}),
                  {239, 32, 182, 176, 182, 66}}),
    [](const auto& test) { return std::string(test.param.name); });

class CodePageShaping : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CodePageShaping, ConvertsThenShapes) {
  EXPECT_EQ(Codes(ShapeCodePageText(GetParam().input)), GetParam().glyphs);
}

// Each byte passes through two tables. Kaf and meem, 223 and 227, become codes 59 and 108, then
// initial 235 and final 151, listed in reverse. "(" is byte 40, becomes code 41 and draws glyph
// 52. A space can arise at either step: 'A' has no code pair, while 215 and 91 have pairs (79 and
// 70) whose codes have no glyph row.
INSTANTIATE_TEST_SUITE_P(
    Examples, CodePageShaping,
    ::testing::Values(ShapeCase{"Empty", "", {}}, ShapeCase{"LamAlef", Bytes({225, 199}), {176}},
                      ShapeCase{"AlefLamLamHeh", Bytes({199, 225, 225, 229}), {39, 66}},
                      ShapeCase{"LatinLetterIsASpace", "A", {32}},
                      ShapeCase{"LatinBetweenLetters", Bytes({202, 'x', 202}), {74, 32, 74}},
                      ShapeCase{"ParenthesesExchanged", "()", {51, 52}},
                      ShapeCase{"OpeningParenthesis", "(", {52}},
                      ShapeCase{"ClosingParenthesis", ")", {51}},
                      ShapeCase{"RightBraceLeavesNoGlyph", Bytes({202, 125, 202}), {75, 76}},
                      ShapeCase{"SpaceStaysASpace", Bytes({202, 32, 202}), {74, 32, 74}},
                      ShapeCase{"BytesWithoutGlyphRow", Bytes({215, 91}), {32, 32}},
                      ShapeCase{"KafMeem", Bytes({223, 227}), {151, 235}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CodePageTable, MapsEveryPairAndSpacesTheRest) {
  EXPECT_EQ(KeyboardCodeOf(199), 104);
  EXPECT_EQ(KeyboardCodeOf(40), 41);
  EXPECT_EQ(KeyboardCodeOf(41), 40);
  EXPECT_EQ(KeyboardCodeOf(250), 88);
  // Byte 32 has no pair either; it stays a space only because unlisted bytes default to 32.
  for (int b : {0, 32, 39, 59, 63, 65, 90, 97, 122, 128, 224, 226, 255})
    EXPECT_EQ(KeyboardCodeOf(static_cast<unsigned char>(b)), 32) << b;
}

// Long texts: shaped by the same rules, whatever an earlier call left behind.
TEST(LongTexts, AreShapedLikeShortOnes) {
  // 600 letters need 602 slots with the two boundaries, more than the 501 the table starts with,
  // so this call makes it grow.
  const std::string joined(600, static_cast<char>(106));
  const std::string shaped = ShapeForFont(joined);
  ASSERT_EQ(shaped.size(), 600u);
  // The front of the result is the last letter, so it is final (75), its neighbour is medial (77)
  // and the back is the first letter, initial (76).
  EXPECT_EQ(static_cast<unsigned char>(shaped.front()), 75);
  EXPECT_EQ(static_cast<unsigned char>(shaped[1]), 77);
  EXPECT_EQ(static_cast<unsigned char>(shaped.back()), 76);

  // A shorter text of 255+ characters after the longer one: its last letter
  // must see a boundary, not the letter the longer text left in the next slot.
  const std::string shorter(300, static_cast<char>(106));
  // The 600-letter call left code 106 in slot 301. If that slot were not reset to a space, the
  // last letter here would come out medial, 77 instead of 75.
  const std::string again = ShapeForFont(shorter);
  ASSERT_EQ(again.size(), 300u);
  EXPECT_EQ(static_cast<unsigned char>(again.front()), 75);
  EXPECT_EQ(static_cast<unsigned char>(again.back()), 76);
}

// Code 33 is transparent, so no character here ever finds a neighbour. The shaping carries the
// nearest neighbour along in its two passes, so a long run of marks needs no search from each
// position. All four forms of code 33 are glyph 41.
TEST(LongTexts, MarksOnlyTextOfManyThousandCharacters) {
  const std::string marks(20000, static_cast<char>(33));
  EXPECT_EQ(ShapeForFont(marks), std::string(20000, static_cast<char>(41)));
}

TEST(LongTexts, ShortTextAfterLongOneIsUnaffected) {
  // Only the side effect counts: slots 1 to 400 now hold a joining letter, which the shorter texts
  // below must not see after their own end.
  ShapeForFont(std::string(400, static_cast<char>(106)));
  EXPECT_EQ(Codes(ShapeForFont(Bytes({106, 106}))), (std::vector<int>{75, 76}));
  // The slot after this text is 255, filled by the 400-letter call, so a final form at the front
  // shows that the boundary was set again.
  EXPECT_EQ(Codes(ShapeForFont(std::string(254, static_cast<char>(106)))).front(), 75);
}

}  // namespace
}  // namespace velora::shaping
