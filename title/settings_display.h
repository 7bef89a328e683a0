#pragma once
// The windows' side of ReadSettings: Form1's Label9 and the language captions.
#include "shell/read_settings.h"

namespace velora {
class VeloraApp;
}

namespace velora::title {

// The language font, sizes and captions onto Form4.Label8 and Label9 and
// Form1.lblTitleEnglish, Label12 and Label13, in that order.
void ApplyLanguageCaptions(VeloraApp& app);

class WindowSettingsDisplay : public shell::SettingsDisplay {
 public:
  explicit WindowSettingsDisplay(VeloraApp& app) : app_(app) {}
  void setShowLinkLabel(bool visible) override;
  void applyLanguageCaptions() override { ApplyLanguageCaptions(app_); }

 private:
  VeloraApp& app_;
};

// ReadSettings with the real windows as its display.
void ReadSettingsIntoWindows(VeloraApp& app);

}  // namespace velora::title
