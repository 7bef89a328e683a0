// The exercise panel's card operations, buttons and chalk.
#include "activities/exercise_panel.h"

#include <cmath>

#include "common/content_names.h"
#include "common/path_helpers.h"
#include "navigation/card_tags.h"
#include "platform/canvas.h"
#include "platform/movie_player.h"
#include "platform/toolkit.h"
#include "shaping/shaping.h"

namespace velora::activities {

namespace {

constexpr char kArabicSemicolon[] = "\xBA";  // U+061B in Windows-1256

std::string Shaped(const std::string& text) { return shaping::ShapeCodePageText(text); }

// The split form and the joined form of a split card's value.
std::pair<std::string, std::string> SplitCardForms(const std::string& value) {
  std::string split = value, joined;
  if (size_t semicolon = value.find(';'); semicolon != std::string::npos) {
    split = value.substr(0, semicolon);
    joined = value.substr(semicolon + 1);
  }
  // Searched in the part before the plain semicolon: when the Arabic one comes first, the text
  // between the two is the joined form and the text after the plain one is dropped.
  if (size_t arabic = split.find(kArabicSemicolon); arabic != std::string::npos) {
    joined = split.substr(arabic + 1);
    split = split.substr(0, arabic);
  }
  return {split, joined};
}

}  // namespace

// The handlers capture this, so the panel must stay at one address for as long as the controls can
// call them. The state and toolkit are held by reference and must outlive it.
ExercisePanel::ExercisePanel(ExerciseControls controls, const SessionState& state,
                             platform::Toolkit& toolkit)
    : controls_(controls), state_(state), toolkit_(toolkit) {
  controls_.keyButton.Click = [this] { Command3_Click(); };
  controls_.eraserButton.Click = [this] { Command1_Click(); };
  controls_.closeButton.Click = [this] { Command2_Click(); };
  controls_.blackboard.MouseDown = [this](int, int, double x, double y) {
    Picture1_MouseDown(x, y);
  };
  controls_.blackboard.MouseMove = [this](int, int, double x, double y) {
    Picture1_MouseMove(x, y);
  };
  controls_.blackboard.MouseUp = [this](int, int, double, double) { Picture1_MouseUp(); };
}

void ExercisePanel::LetEventsRun() { toolkit_.doEvents(); }

void ExercisePanel::ShowKey(const char* tag, bool visible) {
  controls_.keyButton.setVisible(visible);
  // Set even when the button is hidden, because the eraser also chooses by this tag.
  controls_.keyButton.setTag(tag);
}

void ExercisePanel::CommonSetUp(bool resetsAnswer) {
  controls_.blackboard.Cls();
  controls_.board.Cls();
  LetEventsRun();
  // Cleared after events have run, so a Key click handled there does not leave its flip behind.
  // ShowTextCard passes false; DrawFittedText does not read the flag.
  if (resetsAnswer) AnswerShown = false;
}

void ExercisePanel::ShowQuestionCard(const std::string& question, const std::string& answer) {
  // The card and the tag are in place before CommonSetUp runs events, since a Key click handled
  // then would draw from both.
  card = {Shaped(question), Shaped(answer)};
  ShowKey(cards::kQuestion, true);
  CommonSetUp(true);
  DrawToggleCard();
}

void ExercisePanel::ShowUnderlineCard(const std::string& word, const std::string& marks) {
  // The marks stay unshaped because DrawUnderlineCard compares them with its codes.
  card = {Shaped(word), marks};
  ShowKey(cards::kUnderline, true);
  CommonSetUp(true);
  DrawUnderlineCard(0);
}

void ExercisePanel::ShowSplitCard(const std::string& value) {
  auto [split, joined] = SplitCardForms(value);
  card.Front = Shaped(ReplaceAll(split, "-", " "));
  // Without a joined form the hyphens are taken out: "b-t" shows as "b t" and then as "bt".
  card.Back = Shaped(joined.empty() ? ReplaceAll(split, "-", "") : joined);
  ShowKey(cards::kSplitWord, true);
  CommonSetUp(true);
  DrawToggleCard();
}

void ExercisePanel::ShowTextCard(const std::string& text) {
  // Back keeps its old text; the Key has no action under this tag that could show it.
  card.Front = Shaped(text);
  ShowKey(cards::kText, false);
  CommonSetUp(false);
  DrawFittedText();
}

void ExercisePanel::ShowHiddenAnswerCard(const std::string& answer) {
  // Blanks leave no ink, so the card looks empty until the Key is pressed.
  card = {Shaped("   "), Shaped(answer)};
  ShowKey(cards::kHiddenAnswer, true);
  CommonSetUp(true);
  DrawRevealCard();
}

void ExercisePanel::ShowSpokenAnswerCard(const std::string& answer) {
  card = {Shaped("   "), Shaped(answer)};
  ShowKey(cards::kSpokenAnswer, true);
  controls_.replayButton.setVisible(true);
  CommonSetUp(true);
  DrawRevealCard();
}

void ExercisePanel::ShowMovieCard(const std::string& movieName) {
  ShowKey(cards::kMovie, false);
  // A name that would leave the Data folder names no movie, like an empty one.
  const std::string name = IsPlainName(movieName) ? movieName : "";
  controls_.movieCard.setMovie(state_.AppFolder + "Data\\" + name + ".Dll");
  controls_.movieCard.play();
  controls_.movieCard.setLoop(true);
  controls_.movieCard.setVisible(true);
  CommonSetUp(true);
}

// DrawGapWord clears the boards and sets the tag itself; the Key's visibility and AnswerShown stay
// as they were.
void ExercisePanel::ShowGapWord(const std::string& value) { DrawGapWord(value); }

void ExercisePanel::Command3_Click() {
  const std::string& tag = controls_.keyButton.tag();
  // Gap word, text and movie tags match no branch, so the Key does nothing for them. Mode 2 leaves
  // the chalk on the blackboard alone.
  if (tag == cards::kQuestion || tag == cards::kSplitWord) DrawToggleCard();
  else if (tag == cards::kUnderline) DrawUnderlineCard(2);
  else if (tag == cards::kHiddenAnswer || tag == cards::kSpokenAnswer) DrawRevealCard();
}

void ExercisePanel::Command1_Click() {
  const std::string& tag = controls_.keyButton.tag();
  if (tag == cards::kGapWord) {
    controls_.blackboard.Cls();
    // DrawGapWord redraws both boards; with no stored value the wipe is the whole effect.
    if (!GapWordValue.empty()) DrawGapWord(GapWordValue);
  } else if (tag == cards::kUnderline) {
    DrawUnderlineCard(1);
  } else {
    controls_.blackboard.Cls();
  }
}

void ExercisePanel::Command2_Click() { controls_.panel.setVisible(false); }

void ExercisePanel::Picture1_MouseDown(double x, double y) {
  BoardDrawing = true;
  penX_ = static_cast<int>(std::lround(x));
  penY_ = static_cast<int>(std::lround(y));
}

void ExercisePanel::Picture1_MouseMove(double x, double y) {
  if (!BoardDrawing) return;
  auto& board = controls_.blackboard;
  // Drawn from the stored point before that point moves on, so successive moves join into one
  // stroke.
  board.Line(penX_, penY_, x, y, board.foreColour());
  penX_ = static_cast<int>(std::lround(x));
  penY_ = static_cast<int>(std::lround(y));
}

void ExercisePanel::Picture1_MouseUp() { BoardDrawing = false; }

}  // namespace velora::activities
