// The lesson bar: a numbered label per page of the lesson, the current one
// red and blinking.
#include "common/path_helpers.h"
#include "navigation/main_window.h"

namespace velora {

using platform::kBlack;
using platform::kRed;
using platform::kWhite;
using platform::kYellow;

namespace {

constexpr platform::Colour kUnused = 0xC0FFFF;
constexpr platform::Colour kUnmarked = 0xF299C1;

}  // namespace

void Form1::ShowLessonBar() {
  const SessionState& state = app_.state;
  // Each number is set once to what it shows: a page turn changes only the
  // numbers that differ.
  const int count = std::min<int>(state.LessonCount, kLessonBarSize);
  for (int i = 1; i <= kLessonBarSize; ++i) {
    platform::Control& number = *lblLesson[i];
    if (i > count) {
      number.setVisible(false);
      number.setBackColour(kUnused);
      continue;
    }
    const bool marked = LowerCase(state.LessonPages[i]).find('q') != std::string::npos;
    const bool current = i == state.CurrentLesson;
    number.setBackColour(current ? kRed : marked ? kWhite : kUnmarked);
    number.setForeColour(current || !marked ? kWhite : kBlack);
    number.setVisible(true);
    number.setEnabled(true);
  }
  fNameFactory("1.1.1");
}

void Form1::lblLesson_Click(int index) {
  closePopups();
  app_.state.CurrentLesson = index;
  OpenLessonPage();
}

void Form1::Timer2_Timer() {
  const int current = app_.state.CurrentLesson;
  if (current < 1 || current > kLessonBarSize) return;
  platform::Control& number = *lblLesson[current];
  const bool yellow = number.backColour() == kYellow;
  number.setBackColour(yellow ? kRed : kYellow);
  number.setForeColour(yellow ? kWhite : kBlack);
}

}  // namespace velora
