#include "writing/letter_popup.h"

#include "common/content_names.h"
#include "common/path_helpers.h"
#include "navigation/local_documents.h"
#include "navigation/main_window.h"
#include "platform/toolkit.h"
#include "shell/program_movies.h"
#include "shell/window_keys.h"
#include "writing/alphabet.h"
#include "writing/pen_popup.h"
#include "writing/progress_window.h"
#include "writing/tracing_window.h"

namespace velora {

namespace {

using platform::ControlKind;

// The value of the name's leading digits (0 when it has none).
int LeadingNumber(const std::string& name) {
  int value = 0;
  for (char c : name) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > 1000000) break;  // far beyond any letter
  }
  return value;
}

}  // namespace

Form2::Form2(VeloraApp& app)
    : Window(app.toolkit(), "Form2"),
      WB1(add<platform::Browser>("WB1")),
      SF1(add<platform::MoviePlayer>("SF1")),
      P5(add<platform::PictureBox>("P5")),
      P2(add<platform::PictureBox>("P2")),
      P4(add<platform::PictureBox>("P4")),
      Tmr2(add<platform::Timer>("Tmr2", writing::kLetterPopupPen.tickIntervalMs, false)),
      CB4(add<platform::ListControl>(ControlKind::ComboBox, "CB4")),
      Commd1(add<platform::Control>(ControlKind::Button, "Commd1")),
      cmdTrace(add<platform::Control>(ControlKind::Button, "cmdTrace")),
      cmdProgress(add<platform::Control>(ControlKind::Button, "cmdProgress")),
      app_(app),
      pen_(writing::kLetterPopupPen, writing::WritingControls{P2, P4, Tmr2, CB4},
           writing::PopupPenServices(app)) {
  // Names for assistive technology where no caption says it.
  setAccessibleName("Letters");
  WB1.setAccessibleName("Alphabet");
  SF1.setAccessibleName("Letter movie");
  P5.setAccessibleName("Pen");
  writing::SetUpPenDialog(*this, 8835, 8670, 0xBDA98A);
  setControlBox(false);

  writing::PlaceInTwips(WB1, nullptr, 120, 120, 8535, 4695);
  writing::PlaceInTwips(SF1, nullptr, 4800, 4920, 3855, 3735);
  writing::SetUpPenBoard(P5, {120, 4800, 2685, 3840}, 0xFF8080, P2, {120, 120, 2445, 3660}, P4,
                         CB4);
  writing::PlaceInTwips(Commd1, nullptr, 8520, 0, 375, 255);
  Commd1.setCaption("X");
  writing::PlaceInTwips(cmdTrace, nullptr, 2925, 4920, 1755, 420);
  cmdTrace.setEnabled(false);
  writing::PlaceInTwips(cmdProgress, nullptr, 2925, 5400, 1755, 420);

  WB1.BeforeNavigate = [this](const std::string& target, bool& cancel) {
    WB1_BeforeNavigate(target, cancel);
  };
  Commd1.Click = [this] { Commd1_Click(); };
  shell::CloseOnEscape(*this, [this] { Commd1_Click(); });
  cmdTrace.Click = [this] { cmdTrace_Click(); };
  cmdProgress.Click = [this] { cmdProgress_Click(); };
  Deactivate = [this] { Form_Deactivate(); };
}

Form2::~Form2() { *alive_ = false; }

void Form2::Commd1_Click() { app_.unload(kId); }

void Form2::Form_Deactivate() {
  if (!handlingLetter_) app_.unload(kId);
}

void Form2::Load() {
  SessionState& state = app_.state;
  std::string page;
  if (state.HelpPageRequested) {
    std::string root = state.CacheRoot;
    while (!root.empty() && root.back() == '\\') root.pop_back();
    page = root + "\\help\\help.htm";
  } else {
    page = app_.ProgramPath() + "\\m1\\da.htm";
  }
  state.HelpPageRequested = false;
  if (!app_.platform.files.exists(page)) {
    app_.unload(kId);
    return;
  }
  WB1.navigate(page);
  SF1.setMovie(movies::MovieFile(app_.ProgramPath(), "1"));  // the first letter's
  SF1.setLoop(true);
  SF1.setMenu(false);
  SF1.play();
  pen_.FillGlyphList();
  cmdTrace.setCaption(ReadTraceTexts(app_.platform.files, app_.state).Button);
  cmdProgress.setCaption(ReadProgressTexts(app_.platform.files, app_.state).Button);
}

void Form2::cmdTrace_Click() {
  if (letter_.empty()) return;
  // The pop-up closes first, so its modal loop has ended when the tracing
  // window opens.
  VeloraApp& app = app_;
  const std::string letter = letter_;
  app_.unload(kId);
  app.toolkit().post([&app, letter] {
    frmTrace& tracing = app.window<frmTrace>();
    tracing.Trace(letter);
    tracing.show();
  });
}

void Form2::cmdProgress_Click() {
  // As the trace button: the pop-up's modal loop ends before the view opens.
  VeloraApp& app = app_;
  app_.unload(kId);
  app.toolkit().post([&app] { app.window<frmProgress>().show(); });
}

void Form2::WB1_BeforeNavigate(const std::string& target, bool& cancel) {
  const std::string name = FileNameOf(target);
  if (LeadingNumber(name) <= 0) {
    cancel = !navigation::IsCourseDocument(app_.state, app_.platform.files, target);
    return;
  }
  if (IsPlainName(name)) SF1.setMovie(movies::MovieFile(app_.ProgramPath(), name));
  handlingLetter_ = true;
  std::shared_ptr<bool> alive = alive_;
  // The main window shows the letter's media only: its card, blackboard and
  // pen stay as the learner left them.
  app_.window<Form1>().ShowLinkMedia(name);
  cancel = true;
  if (!*alive) return;
  handlingLetter_ = false;
  // A name that is not a whole number ("12.htm") names no letter: the canvas
  // is only cleared.
  letter_ = writing::AlphabetLetterText(IsDigits(name) ? LeadingNumber(name) : 0);
  pen_.WriteText(letter_);
  cmdTrace.setEnabled(!letter_.empty());
  SF1.setLoop(true);
  SF1.setMenu(false);
  SF1.play();
}

}  // namespace velora
