#pragma once
// The exercise panel of the main lesson window: the cards on the board P2,
// the Key button that turns them over, the blackboard Picture1 the learner
// chalks on, its eraser and the panel's close button.
//
// The Key button's tag names the card shown (navigation/card_tags.h); Key and
// eraser act on it.
#include <string>

namespace velora {
class Form1;
}

namespace velora::activities {

struct ExerciseCard {
  std::string Front;  // what the card shows first
  std::string Back;   // what Key shows; the mark code of an underline card
};

class ExercisePanel {
 public:
  // Wires the Key, eraser and close buttons and the blackboard's mouse.
  explicit ExercisePanel(Form1& form);
  ExercisePanel(const ExercisePanel&) = delete;
  ExercisePanel& operator=(const ExercisePanel&) = delete;

  // Card operations (texts in Windows-1256; each is shaped for the display font).
  void ShowQuestionCard(const std::string& question, const std::string& answer);
  void ShowUnderlineCard(const std::string& word, const std::string& marks);
  void ShowSplitCard(const std::string& value);
  void ShowTextCard(const std::string& text);
  void ShowHiddenAnswerCard(const std::string& answer);
  void ShowSpokenAnswerCard(const std::string& answer);
  void ShowMovieCard(const std::string& movieName);
  void ShowGapWord(const std::string& value);

  // Drawing routines.
  void DrawToggleCard();
  void DrawRevealCard();
  void DrawFittedText();
  // mode 0: board and blackboard; 1: blackboard only; 2: board only.
  void DrawUnderlineCard(int mode);
  void DrawGapWord(const std::string& value);

  // Buttons and the chalk: the Key button, the eraser, the close button and
  // the blackboard.
  void Command3_Click();
  void Command1_Click();
  void Command2_Click();
  void Picture1_MouseDown(double x, double y);
  void Picture1_MouseMove(double x, double y);
  void Picture1_MouseUp();

  ExerciseCard card;
  bool AnswerShown = false;
  // The last gap word's value, redrawn by the eraser (the dispatcher sets it).
  std::string GapWordValue;
  bool BoardDrawing = false;

 private:
  // Clear both boards and let events run; flip AnswerShown back for the
  // two-sided cards.
  void CommonSetUp(bool resetsAnswer);
  void ShowKey(const char* tag, bool visible);
  void LetEventsRun();
  // Prints at y on the board, centred for the given text width.
  void PrintCentred(const std::string& text, double textWidth, double y);

  Form1& form_;
  int penX_ = 0;
  int penY_ = 0;
};

}  // namespace velora::activities
