// The exercise cards on the board, the Key, eraser and close buttons, and the
// blackboard chalk. Widths follow the headless canvas's metrics: a glyph of
// code c at s points is s * (8 + c % 8) / 32 pixels wide and s * 4 / 3 high;
// the blank has no ink.
#include <gtest/gtest.h>

#include "platform/headless/headless_movie.h"
#include "testing/activities_rig.h"
#include "testing/hostile_names.h"

namespace velora::activities {
namespace {

using platform::Colour;
using testing::ActivitiesRig;

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kYellow = 0x00FFFF;
constexpr Colour kLightBlue = 0xFFC0C0;

// Windows-1256 letters. Alone: beh is glyph 68 (18 pixels at 48 points), teh
// 74 (15), theh 78 (21). Beh, teh, beh joined are glyphs 69 77 70 in visual
// order (19.5, 19.5, 21: 60 in all).
const std::string kBeh = "\xC8", kTeh = "\xCA", kTheh = "\xCB";
const std::string kBehTehBeh = "\xC8\xCA\xC8";

class ExercisePanelTest : public ActivitiesRig {
 protected:
  ExercisePanelTest() { form1->SetFramePic(0); }  // board 153 x 161, blackboard 169 x 185

  ExercisePanel& panel() { return activities().panel(); }
  platform::headless::HeadlessCanvas& board() { return Canvas(form1->P2); }
  platform::headless::HeadlessCanvas& blackboard() { return Canvas(form1->Picture1); }

  // Columns and rows holding a pixel of the colour.
  static int InkColumns(const platform::headless::HeadlessCanvas& c, Colour colour) {
    int n = 0;
    for (int x = 0; x < c.widthPx(); ++x) n += c.countPixels(x, 0, 1, c.heightPx(), colour) > 0;
    return n;
  }
  static int InkRows(const platform::headless::HeadlessCanvas& c, Colour colour) {
    int n = 0;
    for (int y = 0; y < c.heightPx(); ++y) n += c.countPixels(0, y, c.widthPx(), 1, colour) > 0;
    return n;
  }
  static int FirstInkColumn(const platform::headless::HeadlessCanvas& c, Colour colour) {
    for (int x = 0; x < c.widthPx(); ++x)
      if (c.countPixels(x, 0, 1, c.heightPx(), colour) > 0) return x;
    return -1;
  }
  void key() { form1->Command3.Click(); }
  void eraser() { form1->Command1.Click(); }
};

TEST_F(ExercisePanelTest, QuestionCardFlipsBetweenQuestionAndAnswer) {
  panel().ShowQuestionCard(kBeh, kTeh);
  EXPECT_TRUE(form1->Command3.visible());
  EXPECT_EQ(form1->Command3.tag(), "2");
  EXPECT_EQ(InkColumns(board(), kWhite), 18);
  EXPECT_EQ(FirstInkColumn(board(), kWhite), 67);  // (153 - 18) / 2 = 67.5
  EXPECT_EQ(InkRows(board(), kWhite), 64);
  key();
  EXPECT_EQ(InkColumns(board(), kWhite), 15);
  EXPECT_EQ(FirstInkColumn(board(), kWhite), 69);
  key();
  EXPECT_EQ(InkColumns(board(), kWhite), 18);
}

TEST_F(ExercisePanelTest, SplitCardShowsLettersApartThenJoined) {
  panel().ShowSplitCard(kBeh + "-" + kTeh + "-" + kBeh);
  EXPECT_EQ(form1->Command3.tag(), "4");
  // Beh, blank, teh, blank, beh: 18 + 12 + 15 + 12 + 18 = 75, inked 51.
  EXPECT_EQ(InkColumns(board(), kWhite), 51);
  EXPECT_EQ(FirstInkColumn(board(), kWhite), 39);
  key();
  EXPECT_EQ(InkColumns(board(), kWhite), 60);  // joined
  key();
  EXPECT_EQ(InkColumns(board(), kWhite), 51);
}

TEST_F(ExercisePanelTest, SplitCardWithASecondTextShowsItOnKey) {
  for (const std::string& separator : {std::string(";"), std::string("\xBA")}) {
    panel().ShowSplitCard(kBeh + "-" + kTeh + separator + kTheh);
    EXPECT_EQ(InkColumns(board(), kWhite), 33) << separator;  // 18 + blank + 15
    key();
    EXPECT_EQ(InkColumns(board(), kWhite), 21) << separator;  // theh
  }
}

TEST_F(ExercisePanelTest, HiddenAnswerCardRevealsInTheLargestSizeThatFits) {
  // Zeros are glyph 210: 15 pixels at 48 points, 11.25 at 36, 8.75 at 28.
  struct Case {
    int zeros;
    int rows;
  };
  const Case cases[] = {
      {10, 64},  // 150 pixels: fits at 48
      {11, 48},  // 165 at 48, 123.75 at 36
      {14, 37},  // 157.5 at 36, 122.5 at 28 (rows 15..51)
      {20, 37},  // still too wide at 28: printed at 28, cut off
  };
  for (const auto& c : cases) {
    panel().ShowHiddenAnswerCard(std::string(c.zeros, '0'));
    EXPECT_EQ(form1->Command3.tag(), "6");
    EXPECT_TRUE(form1->Command3.visible());
    EXPECT_EQ(InkColumns(board(), kWhite), 0) << "the blank front";
    key();
    EXPECT_EQ(InkRows(board(), kWhite), c.rows) << c.zeros;
    EXPECT_EQ(form1->P2.font().size, 48) << c.zeros;
    key();
    EXPECT_EQ(InkColumns(board(), kWhite), 0);
  }
}

TEST_F(ExercisePanelTest, SpokenAnswerCardAlsoShowsTheReplayButton) {
  panel().ShowSpokenAnswerCard(kBeh);
  EXPECT_EQ(form1->Command3.tag(), "7");
  EXPECT_TRUE(form1->Command3.visible());
  EXPECT_TRUE(form1->Command4.visible());
  key();
  EXPECT_EQ(InkColumns(board(), kWhite), 18);
}

TEST_F(ExercisePanelTest, TextCardStepsItsSizeDownToTwentyFour) {
  struct Case {
    int zeros;
    int rows;
    int columns;
  };
  const Case cases[] = {
      {10, 64, 150},  // fits at 48
      {13, 48, 147},  // 195 at 48, 146.25 at 36
      {17, 37, 149},  // 191.25 at 36, 148.75 at 28
      {19, 32, 143},  // 166.25 at 28, 142.5 at 24
      {25, 32, 153},  // 187.5 at 24: printed anyway, cut at both edges
  };
  for (const auto& c : cases) {
    panel().ShowTextCard(std::string(c.zeros, '0'));
    EXPECT_EQ(form1->Command3.tag(), "5");
    EXPECT_FALSE(form1->Command3.visible());
    EXPECT_EQ(InkRows(board(), kWhite), c.rows) << c.zeros;
    EXPECT_EQ(InkColumns(board(), kWhite), c.columns) << c.zeros;
    EXPECT_EQ(form1->P2.font().size, 48);
    key();  // the Key does nothing for a text card
    EXPECT_EQ(InkRows(board(), kWhite), c.rows);
  }
}

TEST_F(ExercisePanelTest, UnderlineCardMarksOnEveryOtherKey) {
  // A line of width 3 from x 20 to 140 inks 123 x 3 pixels.
  struct Case {
    const char* marks;
    int red;
    int yellow;
  };
  const Case cases[] = {
      {"2", 2 * 369, 0},
      {"1,2", 369, 2 * 369},
      {"", 369, 0},
      {"3", 369, 0},
  };
  for (const auto& c : cases) {
    panel().ShowUnderlineCard(kBeh, c.marks);
    EXPECT_EQ(form1->Command3.tag(), "3");
    EXPECT_EQ(InkColumns(board(), kWhite), 18) << c.marks;
    EXPECT_EQ(InkColumns(blackboard(), kWhite), 18) << c.marks;
    EXPECT_EQ(board().countPixels(0, 0, 153, 161, kRed), 0) << c.marks;
    key();
    EXPECT_EQ(board().countPixels(0, 0, 153, 161, kRed), c.red) << c.marks;
    EXPECT_EQ(board().countPixels(0, 0, 153, 161, kYellow), c.yellow) << c.marks;
    EXPECT_EQ(InkColumns(board(), kWhite), 18) << c.marks;
    EXPECT_EQ(form1->P2.foreColour(), kWhite);
    EXPECT_EQ(form1->P2.drawWidth, 1);
    key();
    EXPECT_EQ(board().countPixels(0, 0, 153, 161, kRed), 0) << c.marks;
  }
}

TEST_F(ExercisePanelTest, EraserPutsTheUnderlineWordBackOnTheBlackboard) {
  panel().ShowUnderlineCard(kBeh, "2");
  key();  // the marks on the board
  form1->Picture1.MouseDown(1, 0, 5, 150);
  form1->Picture1.MouseMove(0, 0, 160, 150);
  eraser();
  // Only the word at y 30: 18 x 64, rows 30..93; the chalk is gone.
  EXPECT_EQ(blackboard().countPixels(0, 0, 169, 185, kWhite), 18 * 64);
  EXPECT_EQ(InkRows(blackboard(), kWhite), 64);
  EXPECT_EQ(blackboard().countPixels(0, 30, 169, 64, kWhite), 18 * 64);
  EXPECT_EQ(board().countPixels(0, 0, 153, 161, kRed), 2 * 369) << "the board is untouched";
}

TEST_F(ExercisePanelTest, EraserOnOtherCardsOnlyWipesTheBlackboard) {
  panel().ShowQuestionCard(kBeh, kTeh);
  form1->Picture1.MouseDown(1, 0, 5, 150);
  form1->Picture1.MouseMove(0, 0, 160, 150);
  ASSERT_GT(blackboard().countPixels(0, 0, 169, 185, kWhite), 0);
  eraser();
  EXPECT_EQ(blackboard().countPixels(0, 0, 169, 185, kWhite), 0);
  EXPECT_EQ(InkColumns(board(), kWhite), 18);
}

TEST_F(ExercisePanelTest, GapWordMarksLettersByReadingPosition) {
  // Joined beh teh beh: glyphs 69 77 70, left edge round((153 - 60) / 2) = 46
  // (46.5, halves to even); characters at 46, 65.5 and 85.
  struct Case {
    const char* positions;
    int boardBlue;        // light-blue columns on the board
    int blackboardInk;    // inked columns on the blackboard
    int blackboardFirst;  // its first inked column
  };
  const Case cases[] = {
      {";1", 21, 39, 46},    // the first letter read (rightmost, 21 wide) is a gap
      {";3", 19, 41, 73},    // the leftmost is a gap: the others move 8 right
      {";1;3", 40, 20, 73},  // both outer letters: the middle one moves 8
      {";", 0, 60, 46},      // an empty position is 0: no mark
      {";5", 0, 60, 46},     // beyond the word: no mark
      {";1;1", 21, 39, 46},  // one mark however often it is named
  };
  for (const auto& c : cases) {
    panel().ShowGapWord(kBehTehBeh + c.positions);
    EXPECT_EQ(form1->Command3.tag(), "1");
    EXPECT_EQ(InkColumns(board(), kWhite) + InkColumns(board(), kLightBlue), 60) << c.positions;
    EXPECT_EQ(InkColumns(board(), kLightBlue), c.boardBlue) << c.positions;
    EXPECT_EQ(InkColumns(blackboard(), kWhite), c.blackboardInk) << c.positions;
    EXPECT_EQ(FirstInkColumn(blackboard(), kWhite), c.blackboardFirst) << c.positions;
    EXPECT_EQ(form1->P2.foreColour(), kWhite);
  }
}

TEST_F(ExercisePanelTest, GapWordWithoutPositionsShowsOnTheBoardOnly) {
  panel().ShowGapWord(kBehTehBeh);
  EXPECT_EQ(InkColumns(board(), kWhite), 60);
  EXPECT_EQ(InkColumns(blackboard(), kWhite), 0);
}

TEST_F(ExercisePanelTest, BlackboardRowsSitBelowTheBoardRows) {
  panel().ShowGapWord(kBehTehBeh + ";2");
  // Board text at y 15 (rows 15..78), blackboard at y 35 (rows 35..98).
  EXPECT_EQ(board().countPixels(0, 0, 153, 15, kWhite), 0);
  EXPECT_GT(board().countPixels(0, 15, 153, 1, kWhite), 0);
  EXPECT_EQ(blackboard().countPixels(0, 0, 169, 35, kWhite), 0);
  EXPECT_GT(blackboard().countPixels(0, 35, 169, 1, kWhite), 0);
  EXPECT_EQ(InkRows(blackboard(), kWhite), 64);
}

TEST_F(ExercisePanelTest, EraserRedrawsTheGapWord) {
  showPage("<a href=\"-g\" ily=\"" + kBehTehBeh + ";1\">w</a>", false);
  click("-g");
  EXPECT_EQ(panel().GapWordValue, kBehTehBeh + ";1");
  form1->Picture1.MouseDown(1, 0, 5, 150);
  form1->Picture1.MouseMove(0, 0, 160, 150);
  eraser();
  EXPECT_EQ(InkColumns(blackboard(), kWhite), 39);
  EXPECT_EQ(InkRows(blackboard(), kWhite), 64);
  EXPECT_EQ(InkColumns(board(), kLightBlue), 21);
  // Another command forgets the value: the eraser then only wipes.
  click("+-+none");
  eraser();
  EXPECT_EQ(InkColumns(blackboard(), kWhite), 0);
}

TEST_F(ExercisePanelTest, MovieCardPlaysTheCardsMovieOnTheBoard) {
  panel().ShowMovieCard("m7");
  EXPECT_EQ(form1->Command3.tag(), "8");
  EXPECT_FALSE(form1->Command3.visible());
  EXPECT_TRUE(form1->Flash2.visible());
  EXPECT_EQ(form1->Flash2.movie(), "C:\\Velora\\Data\\m7.Dll");
  EXPECT_TRUE(form1->Flash2.loop());
  EXPECT_EQ(form1->Flash2.playCount(), 1);
  EXPECT_EQ(InkColumns(board(), kWhite), 0);
}

TEST_F(ExercisePanelTest, MovieCardNamesThatWouldLeaveDataNameNoMovie) {
  for (const char* name :
       {"..\\..\\Windows\\x", "../x", "sub\\m7", "sub/m7", "C:m7", "Z:\\m7", "m7..", ".."}) {
    panel().ShowMovieCard(name);
    EXPECT_EQ(form1->Flash2.movie(), "C:\\Velora\\Data\\.Dll") << name;
    EXPECT_TRUE(form1->Flash2.visible()) << name;
  }
  for (std::string_view name : testing::kHostileNames) {
    panel().ShowMovieCard(std::string(name));
    EXPECT_EQ(form1->Flash2.movie(), "C:\\Velora\\Data\\.Dll") << name;
  }
  panel().ShowMovieCard("m7.b");
  EXPECT_EQ(form1->Flash2.movie(), "C:\\Velora\\Data\\m7.b.Dll");
}

TEST_F(ExercisePanelTest, KeyOfACardWithoutAnswerDoesNothing) {
  for (const char* tag : {"0", "1", "5", "8"}) {
    panel().ShowQuestionCard(kBeh, kTeh);
    form1->Command3.setTag(tag);
    key();
    EXPECT_EQ(InkColumns(board(), kWhite), 18) << tag;
  }
}

TEST_F(ExercisePanelTest, CloseButtonHidesThePanelOnly) {
  panel().ShowQuestionCard(kBeh, kTeh);
  form1->P5.setVisible(true);
  form1->Command2.Click();
  EXPECT_FALSE(form1->P5.visible());
  EXPECT_EQ(form1->Command3.tag(), "2");
  EXPECT_EQ(InkColumns(board(), kWhite), 18);
}

TEST_F(ExercisePanelTest, ChalkDrawsWhileTheButtonIsDown) {
  auto& chalkboard = form1->Picture1;
  chalkboard.MouseMove(0, 0, 20, 20);  // no button: nothing
  EXPECT_EQ(blackboard().countPixels(0, 0, 169, 185, kWhite), 0);
  chalkboard.MouseDown(1, 0, 10.4, 10);
  chalkboard.MouseMove(1, 0, 50, 10);
  chalkboard.MouseMove(1, 0, 50, 40);
  chalkboard.MouseUp(1, 0, 50, 40);
  chalkboard.MouseMove(0, 0, 100, 100);
  // Width 3: x 9..51 on rows 9..11, then y 9..41 on columns 49..51.
  EXPECT_EQ(blackboard().countPixels(0, 0, 169, 185, kWhite), 43 * 3 + 30 * 3);
  EXPECT_EQ(blackboard().countPixels(60, 0, 109, 185, kWhite), 0);

  // The wide layout widens the blackboard: chalk reaches its new right part.
  form1->SetFramePic(2);
  chalkboard.MouseDown(1, 0, 700, 100);
  chalkboard.MouseMove(1, 0, 740, 100);
  EXPECT_EQ(blackboard().widthPx(), 775);
  EXPECT_EQ(blackboard().countPixels(699, 99, 43, 3, kWhite), 43 * 3);
  EXPECT_EQ(blackboard().countPixels(0, 0, 169, 185, kWhite), 43 * 3 + 30 * 3);
}

}  // namespace
}  // namespace velora::activities
