// The exercise panel's drawing routines: what a card puts on the board and
// the blackboard.
#include <cmath>
#include <vector>

#include "activities/exercise_panel.h"
#include "navigation/card_tags.h"
#include "platform/canvas.h"
#include "shaping/shaping.h"

namespace velora::activities {

using platform::kRed;
using platform::kWhite;
using platform::kYellow;

namespace {

constexpr double kBoardSize = 48;
constexpr double kRevealSizes[] = {36, 28};
constexpr double kFittedSizes[] = {36, 28, 24};
constexpr double kBoardTextY = 15;
constexpr double kBlackboardWordY = 30;
constexpr double kBlackboardGapY = 35;
constexpr int kGapShift = 8;
constexpr platform::Colour kLightBlue = 0xFFC0C0;

// Halves go to the even neighbour in the default rounding mode: 46.5 becomes 46 and 67.5 becomes
// 68.
double Rounded(double width) { return std::nearbyint(width); }

// The classic Val of a field: leading blanks, a sign, digits and a fraction;
// 0 when there is no number.
double NumberOf(const std::string& field) {
  size_t i = field.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  double sign = 1;
  if (field[i] == '-' || field[i] == '+') sign = field[i++] == '-' ? -1 : 1;
  double value = 0, scale = 0;
  for (; i < field.size(); ++i) {
    char c = field[i];
    // A second point ends the number, so "1.5.2" gives 1.5. Digits after the point shrink by
    // tenths: "2.25" adds 0.2 and then 0.05.
    if (c == '.' && scale == 0) {
      scale = 1;
    } else if (c >= '0' && c <= '9') {
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        scale /= 10;
        value += (c - '0') * scale;
      }
    } else {
      break;
    }
  }
  return sign * value;
}

std::vector<std::string> SplitAt(const std::string& text, char separator) {
  // Starting with one field means that an empty text gives one empty field, and "word;" gives
  // "word" and an empty one.
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == separator) fields.emplace_back();
    else fields.back() += c;
  }
  return fields;
}

// Whether a position of a gap word marks character k (1 for the leftmost) of
// its shaped text of that length: the first letter in reading order is the
// last character.
bool MarksCharacter(const std::vector<std::string>& positions, int length, int k) {
  // With length 3, "1" gives character 3 and "3" gives character 1. An empty field counts as 0 and
  // gives 4, and "5" gives -1, so neither marks a letter.
  for (const auto& field : positions)
    if (length - NumberOf(field) + 1 == k) return true;
  return false;
}

}  // namespace

bool GapWordMarksALetter(const std::string& value) {
  std::vector<std::string> fields = SplitAt(value, ';');
  if (fields.size() < 2) return false;
  // Positions count shaped glyphs, not the letters of the value, just as DrawGapWord counts them;
  // the two must agree.
  const int length = static_cast<int>(shaping::ShapeCodePageText(fields.front()).size());
  fields.erase(fields.begin());
  for (int k = 1; k <= length; ++k)
    if (MarksCharacter(fields, length, k)) return true;
  return false;
}

void ExercisePanel::PrintCentred(const std::string& text, double textWidth, double y) {
  auto& board = controls_.board;
  board.currentY = y;
  // Negative for a text wider than the board, which is then cut at both edges: 187.5 pixels on 153
  // start at -17.25.
  board.currentX = (board.widthPx() - textWidth) / 2;
  board.Print(text);
}

void ExercisePanel::DrawToggleCard() {
  auto& board = controls_.board;
  board.Cls();
  LetEventsRun();
  // The side is chosen after events have run, since a handler may have changed the card or
  // AnswerShown meanwhile.
  const std::string& text = AnswerShown ? card.Back : card.Front;
  PrintCentred(text, Rounded(board.TextWidth(text)), kBoardTextY);
  AnswerShown = !AnswerShown;
}

void ExercisePanel::DrawRevealCard() {
  auto& board = controls_.board;
  board.Cls();
  LetEventsRun();
  const std::string* text = &card.Front;
  if (AnswerShown) {
    text = &card.Back;
    board.setFontSize(kBoardSize);
    // The width is tested before each step down, and the last size is used unchecked. On a board
    // of 153 pixels, 14 zeros are 210 wide at 48 points and 157.5 at 36, so 28 is set.
    for (double size : kRevealSizes) {
      if (board.TextWidth(*text) <= board.widthPx()) break;
      board.setFontSize(size);
    }
  }
  PrintCentred(*text, board.TextWidth(*text), kBoardTextY);
  board.setFontSize(kBoardSize);
  AnswerShown = !AnswerShown;
}

void ExercisePanel::DrawFittedText() {
  auto& board = controls_.board;
  board.Cls();
  LetEventsRun();
  for (double size : kFittedSizes) {
    if (board.TextWidth(card.Front) <= board.widthPx()) break;
    board.setFontSize(size);
  }
  PrintCentred(card.Front, board.TextWidth(card.Front), kBoardTextY);
  // Back to 48 for the next drawing, because the loop above measures before it sets a size.
  board.setFontSize(kBoardSize);
}

void ExercisePanel::DrawUnderlineCard(int mode) {
  auto& board = controls_.board;
  auto& blackboard = controls_.blackboard;
  const platform::Colour colour = board.foreColour();
  const int lineWidth = board.drawWidth;
  const double width = Rounded(board.TextWidth(card.Front));
  if (mode == 0 || mode == 1) {
    blackboard.Cls();
    blackboard.currentY = kBlackboardWordY;
    blackboard.currentX = (blackboard.widthPx() - width) / 2;
    blackboard.Print(card.Front);
    // The eraser's path leaves before AnswerShown is flipped, so the Key's next turn is unaffected
    // and the board keeps its marks.
    if (mode == 1) return;
  }
  board.Cls();
  LetEventsRun();
  PrintCentred(card.Front, width, kBoardTextY);
  if (AnswerShown) {
    board.setForeColour(kRed);
    board.drawWidth = 3;
    board.Line(20, 100, 140, 100);
    // Code 2 gives two red lines and 1,2 gives one red and two yellow; other codes, the empty one
    // too, get the single red line.
    if (card.Back == "2") {
      board.Line(20, 105, 140, 105);
    } else if (card.Back == "1,2") {
      board.setForeColour(kYellow);
      board.Line(20, 115, 140, 115);
      board.Line(20, 120, 140, 120);
    }
  }
  board.setForeColour(colour);
  board.drawWidth = lineWidth;
  AnswerShown = !AnswerShown;
}

void ExercisePanel::DrawGapWord(const std::string& value) {
  auto& board = controls_.board;
  auto& blackboard = controls_.blackboard;
  blackboard.Cls();
  board.Cls();
  LetEventsRun();
  controls_.keyButton.setTag(cards::kGapWord);

  std::string word = value;
  std::vector<std::string> positions;
  // Kept apart from the positions themselves: a word without a semicolon goes on the board alone,
  // while "word;" marks nothing and fills the blackboard as well.
  bool hasPositions = value.find(';') != std::string::npos;
  if (hasPositions) {
    positions = SplitAt(value, ';');
    word = positions.front();
    positions.erase(positions.begin());
  }
  const std::string shaped = shaping::ShapeCodePageText(word);
  const int length = static_cast<int>(shaped.size());
  const double left = Rounded((board.widthPx() - Rounded(board.TextWidth(shaped))) / 2);
  double shift = 0;
  for (int k = 1; k <= length; ++k) {
    const std::string character = shaped.substr(k - 1, 1);
    board.currentY = kBoardTextY;
    blackboard.currentY = kBlackboardGapY;
    board.currentX = k == 1 ? left : left + board.TextWidth(shaped.substr(0, k - 1));
    blackboard.currentX = board.currentX + shift;
    const bool marked = MarksCharacter(positions, length, k);
    if (!hasPositions) {
      board.Print(character);
    } else if (marked) {
      // Raised after this letter's place was set, so the letters to its right move. For three
      // glyphs at 46, 65.5 and 85 with ";3", the first is the gap and the others go on the
      // blackboard at 73.5 and 93.
      shift += kGapShift;
      board.setForeColour(kLightBlue);
      board.Print(character);
      board.setForeColour(kWhite);
    } else {
      board.Print(character);
      blackboard.Print(character);
    }
  }
}

}  // namespace velora::activities
