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

// AppFolder + "Data\Vek.ini".
std::string SettingsFilePath(const SessionState& state);
// AppFolder + "Data\" + LanguageFolder + ".inf".
std::string LanguageFilePath(const SessionState& state);

// Reads the keys in order; the first conversion that fails ends the read
// (earlier fields new, later ones as they were, no ApplyLanguageCaptions).
// Returns the key whose value ended it ("Level", "Lang", "FontSize", ...),
// empty when the read went through.
std::string ReadSettings(SessionState& state, const platform::FileSystem& files,
                         SettingsDisplay& display);

// Whether the settings file is damaged, after a read that stopped at stop: a
// folder stands in its place, or it is there and the read stopped at one of
// its own keys (it is cut short, empty or not ANSI text). A missing settings
// file or language file is no damage.
bool SettingsFileDamaged(const SessionState& state, const platform::FileSystem& files,
                         const std::string& stop);

}  // namespace velora::shell
