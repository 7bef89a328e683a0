// The exercise panel's card operations, buttons and chalk.
#include "activities/exercise_panel.h"

#include <cmath>

#include "common/content_names.h"
#include "common/path_helpers.h"
#include "navigation/card_tags.h"
#include "navigation/main_window.h"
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
  if (size_t arabic = split.find(kArabicSemicolon); arabic != std::string::npos) {
    joined = split.substr(arabic + 1);
    split = split.substr(0, arabic);
  }
  return {split, joined};
}

}  // namespace

ExercisePanel::ExercisePanel(Form1& form) : form_(form) {
  form_.Command3.Click = [this] { Command3_Click(); };
  form_.Command1.Click = [this] { Command1_Click(); };
  form_.Command2.Click = [this] { Command2_Click(); };
  form_.Picture1.MouseDown = [this](int, int, double x, double y) { Picture1_MouseDown(x, y); };
  form_.Picture1.MouseMove = [this](int, int, double x, double y) { Picture1_MouseMove(x, y); };
  form_.Picture1.MouseUp = [this](int, int, double, double) { Picture1_MouseUp(); };
}

void ExercisePanel::LetEventsRun() { form_.toolkit().doEvents(); }

void ExercisePanel::ShowKey(const char* tag, bool visible) {
  form_.Command3.setVisible(visible);
  form_.Command3.setTag(tag);
}

void ExercisePanel::CommonSetUp(bool resetsAnswer) {
  form_.Picture1.Cls();
  form_.P2.Cls();
  LetEventsRun();
  if (resetsAnswer) AnswerShown = false;
}

void ExercisePanel::ShowQuestionCard(const std::string& question, const std::string& answer) {
  card = {Shaped(question), Shaped(answer)};
  ShowKey(cards::kQuestion, true);
  CommonSetUp(true);
  DrawToggleCard();
}

void ExercisePanel::ShowUnderlineCard(const std::string& word, const std::string& marks) {
  card = {Shaped(word), marks};
  ShowKey(cards::kUnderline, true);
  CommonSetUp(true);
  DrawUnderlineCard(0);
}

void ExercisePanel::ShowSplitCard(const std::string& value) {
  auto [split, joined] = SplitCardForms(value);
  card.Front = Shaped(ReplaceAll(split, "-", " "));
  card.Back = Shaped(joined.empty() ? ReplaceAll(split, "-", "") : joined);
  ShowKey(cards::kSplitWord, true);
  CommonSetUp(true);
  DrawToggleCard();
}

void ExercisePanel::ShowTextCard(const std::string& text) {
  card.Front = Shaped(text);
  ShowKey(cards::kText, false);
  CommonSetUp(false);
  DrawFittedText();
}

void ExercisePanel::ShowHiddenAnswerCard(const std::string& answer) {
  card = {Shaped("   "), Shaped(answer)};
  ShowKey(cards::kHiddenAnswer, true);
  CommonSetUp(true);
  DrawRevealCard();
}

void ExercisePanel::ShowSpokenAnswerCard(const std::string& answer) {
  card = {Shaped("   "), Shaped(answer)};
  ShowKey(cards::kSpokenAnswer, true);
  form_.Command4.setVisible(true);
  CommonSetUp(true);
  DrawRevealCard();
}

void ExercisePanel::ShowMovieCard(const std::string& movieName) {
  ShowKey(cards::kMovie, false);
  // A name that would leave the Data folder names no movie, like an empty one.
  const std::string name = IsPlainName(movieName) ? movieName : "";
  form_.Flash2.setMovie(form_.app().state.AppFolder + "Data\\" + name + ".Dll");
  form_.Flash2.play();
  form_.Flash2.setLoop(true);
  form_.Flash2.setVisible(true);
  CommonSetUp(true);
}

void ExercisePanel::ShowGapWord(const std::string& value) { DrawGapWord(value); }

void ExercisePanel::Command3_Click() {
  const std::string& tag = form_.Command3.tag();
  if (tag == cards::kQuestion || tag == cards::kSplitWord) DrawToggleCard();
  else if (tag == cards::kUnderline) DrawUnderlineCard(2);
  else if (tag == cards::kHiddenAnswer || tag == cards::kSpokenAnswer) DrawRevealCard();
}

void ExercisePanel::Command1_Click() {
  const std::string& tag = form_.Command3.tag();
  if (tag == cards::kGapWord) {
    form_.Picture1.Cls();
    if (!GapWordValue.empty()) DrawGapWord(GapWordValue);
  } else if (tag == cards::kUnderline) {
    DrawUnderlineCard(1);
  } else {
    form_.Picture1.Cls();
  }
}

void ExercisePanel::Command2_Click() { form_.P5.setVisible(false); }

void ExercisePanel::Picture1_MouseDown(double x, double y) {
  BoardDrawing = true;
  penX_ = static_cast<int>(std::lround(x));
  penY_ = static_cast<int>(std::lround(y));
}

void ExercisePanel::Picture1_MouseMove(double x, double y) {
  if (!BoardDrawing) return;
  auto& board = form_.Picture1;
  board.Line(penX_, penY_, x, y, board.foreColour());
  penX_ = static_cast<int>(std::lround(x));
  penY_ = static_cast<int>(std::lround(y));
}

void ExercisePanel::Picture1_MouseUp() { BoardDrawing = false; }

}  // namespace velora::activities
