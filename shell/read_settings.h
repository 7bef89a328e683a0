#pragma once
// ReadSettings: the settings file AppFolder + "Data\Vek.ini" and the language
// file AppFolder + "Data\" + LanguageFolder + ".inf" into SessionState.
#include <string>

#include "common/session_state.h"
#include "platform/host/file_system.h"

namespace velora::shell {

// The windows' side of ReadSettings (implemented over Form1 and Form4).
class SettingsDisplay {
 public:
  virtual ~SettingsDisplay() = default;
  // Form1.Label9.Visible (touching it loads Form1 when it is not loaded).
  virtual void setShowLinkLabel(bool visible) = 0;
  // ApplyLanguageCaptions: the language font, sizes and captions onto
  // Form4.Label8/Label9 and Form1.lblTitleEnglish/Label12/Label13.
  virtual void applyLanguageCaptions() = 0;
};

// Reads the keys in order; the first conversion that fails ends the read
// (earlier fields new, later ones as they were, no ApplyLanguageCaptions).
// Returns the key whose value ended it ("Level", "Lang", "FontSize", ...),
// empty when the read went through.
std::string ReadSettings(SessionState& state, const platform::FileSystem& files,
                         SettingsDisplay& display);

}  // namespace velora::shell
