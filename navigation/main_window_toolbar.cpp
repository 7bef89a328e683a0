// The toolbar movie's commands: a 500 ms guard, a refusal while work is under
// way, then one command of the table.
#include <array>
#include <utility>

#include "common/path_helpers.h"
#include "navigation/lesson_index.h"
#include "navigation/main_window.h"
#include "navigation/shutdown.h"
#include "platform/toolkit.h"

namespace velora {

namespace {

using ToolbarAction = void (*)(Form1&);

// Bound to "left", so the left arrow and Page Down go forward. OpenLessonPage takes no argument,
// so the index has to move first.
void NextPage(Form1& form) {
  form.setStatus("Opening Page..");
  form.app().state.CurrentLesson += 1;
  form.OpenLessonPage();
}

void PreviousPage(Form1& form) {
  form.setStatus("Opening Page..");
  form.app().state.CurrentLesson -= 1;
  form.OpenLessonPage();
}

void LetterPopup(Form1& form) { form.Timer3.setOn(true); }

void ShowIndex(Form1& form) {
  form.setStatus("Opening Index..");
  form.toolkit().doEvents();
  Form3& index = form.app().window<Form3>();
  index.show();
  index.setFocus();
}

void Print(Form1& form) { form.PrintCurrentPage(); }

// Does not end the program itself: HideAllWindows arms the exit timer and the rest happens on its
// tick.
void Close(Form1& form) {
  form.setStatus("Closing..");
  form.toolkit().doEvents();
  navigation::HideAllWindows(form.app());
}

// Keeps "min" a known command, so that it does not end in the invalid command message.
void Nothing(Form1&) {}

// Compared after the command is turned to lower case.
constexpr std::array<std::pair<const char*, ToolbarAction>, 7> kToolbarCommands{{
    {"left", NextPage},
    {"right", PreviousPage},
    {"menu", LetterPopup},
    {"menu2", ShowIndex},
    {"print", Print},
    {"close", Close},
    {"min", Nothing},
}};

}  // namespace

// Returns true for each key it knows, even when ToolbarCommand drops or refuses the command.
// Escape bypasses ToolbarCommand, so it closes pop-ups during the guard time and during a download
// too.
bool Form1::Form_KeyPreview(int keyCode) {
  switch (keyCode) {
    case platform::kKeyLeft:
    case platform::kKeyPageDown:
      ToolbarCommand("left");
      return true;
    case platform::kKeyRight:
    case platform::kKeyPageUp:
      ToolbarCommand("right");
      return true;
    case platform::kKeyEscape:
      closePopups();
      return true;
    default:
      return false;
  }
}

void Form1::F1_FSCommand(const std::string& command, const std::string&) {
  ToolbarCommand(command);
}

void Form1::ToolbarCommand(const std::string& command) {
  if (Timer5.isEnabled()) return;
  // Armed before the busy test, so a refused command starts the guard as well, and a repeat 200 ms
  // later is dropped without a second message.
  Timer5.setOn(true);
  if (!lblStatus.caption().empty() || app_.state.DownloadBusy) {
    toolkit().messageBox("The Program is working please wait");
    return;
  }
  // Runs before the lookup, so an unknown command also stops the pen and closes the pop-ups.
  StopWriting();
  closePopups();
  const std::string lower = LowerCase(command);
  for (const auto& [name, action] : kToolbarCommands) {
    if (lower == name) {
      action(*this);
      return;
    }
  }
  toolkit().messageBox("Invalid Flash Command : " + command);
}

}  // namespace velora
