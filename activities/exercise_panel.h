#pragma once
// The exercise panel of the main lesson window: the cards on the board P2,
// the Key button that turns them over, the blackboard Picture1 the learner
// chalks on, its eraser and the panel's close button.
//
// The Key button's tag names the card shown (navigation/card_tags.h); Key and
// eraser act on it.
#include <string>

#include "common/session_state.h"

namespace velora::platform {
class Control;
class MoviePlayer;
class PictureBox;
class Toolkit;
}  // namespace velora::platform

namespace velora::activities {

// The main window's controls the panel works on.
struct ExerciseControls {
  platform::PictureBox& panel;         // P5
  platform::PictureBox& board;         // P2: the card
  platform::PictureBox& blackboard;    // Picture1: the learner's chalk
  platform::Control& blackboardLabel;  // Label16
  platform::Control& keyButton;        // Command3: its tag names the card shown
  platform::Control& eraserButton;     // Command1
  platform::Control& closeButton;      // Command2
  platform::Control& replayButton;     // Command4: the spoken card's sound again
  platform::MoviePlayer& movieCard;    // Flash2
};

struct ExerciseCard {
  std::string Front;  // what the card shows first
  std::string Back;   // what Key shows; the mark code of an underline card
};

// Whether a gap word's value ("word;1;3") marks any of its letters: a marked
// letter shows on the board in light blue, and the card has no Key.
bool GapWordMarksALetter(const std::string& value);

class ExercisePanel {
 public:
  // Wires the Key, eraser and close buttons and the blackboard's mouse.
  ExercisePanel(ExerciseControls controls, const SessionState& state, platform::Toolkit& toolkit);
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

  ExerciseControls controls_;
  const SessionState& state_;
  platform::Toolkit& toolkit_;
  int penX_ = 0;
  int penY_ = 0;
};

}  // namespace velora::activities
