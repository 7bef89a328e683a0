// The page Flash panel beside the page (Flash1): replay and pause the pen,
// replay the sound, open and close the speaking practice window, trace the word,
// show the tracing progress.
#include "activities/main_window_activities.h"
#include "common/path_helpers.h"
#include "navigation/main_window.h"
#include "speaking/speaking_window.h"
#include "writing/progress_window.h"
#include "writing/tracing_window.h"

namespace velora::activities {

namespace {

bool IsSoundCommand(const std::string& command) {
  for (const char* name : {"lishim", "mid", "no", "full", "lisme"})
    if (command == name) return true;
  return false;
}

}  // namespace

void MainWindowActivities::PagePanelCommand(const std::string& command) {
  SessionState& state = app_.state;
  const std::string name = LowerCase(command);
  if (name == "sho") {
    if (!state.CurrentWritingText.empty()) pen_.WriteText(std::string(state.CurrentWritingText));
  } else if (name == "usho") {
    if (!state.CurrentWritingText.empty() && state.WritingActive) pen_.TogglePause();
  } else if (IsSoundCommand(name)) {
    if (!state.CurrentSoundFile.empty()) form_.mp1.open(state.CurrentSoundFile);
  } else if (name == "ope" || name == "new") {
    if (state.CurrentWritingText.empty() || form_.FrmNewOpen) {
      app_.unload(WindowId::frmNew);
    } else {
      form_.Tmr2.setOn(false);
      app_.window<frmNew>().show();
    }
  } else if (name == "trace") {
    if (state.CurrentWritingText.empty()) return;
    form_.Tmr2.setOn(false);
    frmTrace& tracing = app_.window<frmTrace>();
    tracing.Trace(state.CurrentWritingText);
    tracing.show();
  } else if (name == "progress") {
    app_.window<frmProgress>().show();
  }
}

}  // namespace velora::activities
