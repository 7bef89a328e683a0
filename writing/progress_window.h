#pragma once
// frmProgress, the tracing progress (beyond the design): every letter or word
// the learner has traced with its best score and how often it was traced,
// and the ones to practise next, in the explanation language. Opened from
// the letter pop-up or the page panel.
#include <string>

#include "platform/control.h"
#include "platform/window.h"
#include "shell/velora_app.h"

namespace velora {

// The window's texts, from the [Progress] section of the language file.
struct ProgressTexts {
  std::string Caption = "Tracing progress";
  std::string Row = "%1   best %2 of %3   traced %4 times";  // text, right, total, times
  std::string NoScore = "%1   traced %4 times";
  std::string Next = "Practise next: %1";
  std::string Nothing = "Nothing traced yet";
  std::string SetAside =
      "The progress file was damaged: it was set aside as tracing.ini.damaged and a new one "
      "started.";
  std::string Close = "Close";
  std::string Button = "Progress";  // the letter pop-up's button
};

ProgressTexts ReadProgressTexts(const platform::FileSystem& files, const SessionState& state);

class frmProgress : public platform::Window {
 public:
  static constexpr WindowId kId = WindowId::frmProgress;

  explicit frmProgress(VeloraApp& app);

  void Load() override;
  void cmdClose_Click();  // so does the close box

  platform::ListControl& lstLetters;
  platform::Control& lblNext;
  platform::Control& lblNote;
  platform::Control& cmdClose;

 private:
  VeloraApp& app_;
};

}  // namespace velora
