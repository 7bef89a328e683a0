/*
 * Puts what the stored settings decide onto the windows' labels. ReadSettingsIntoWindows hands
 * shell::ReadSettings a WindowSettingsDisplay, whose overrides reach the windows through the app.
 * ApplyLanguageCaptions takes its fonts and texts from app.state, so the state has to be filled
 * before it runs.
 */
#include "title/settings_display.h"

#include "navigation/main_window.h"
#include "shell/velora_app.h"
#include "title/title_screen.h"

namespace velora::title {
namespace {

// Starts from the label's current font, so attributes other than name and size survive.
void SetLanguageFont(platform::Control& label, const std::string& name, int size) {
  platform::Font font = label.font();
  font.name = name;
  font.size = size;
  label.setFont(font);
}

}  // namespace

void WindowSettingsDisplay::setShowLinkLabel(bool visible) {
  app_.window<Form1>().Label9.setVisible(visible);
}

void ApplyLanguageCaptions(VeloraApp& app) {
  const SessionState& state = app.state;
  Form4& title = app.window<Form4>();
  SetLanguageFont(title.Label8, state.UiFontName, state.UiFontSize);
  SetLanguageFont(title.Label9, state.UiFontName, state.UiSmallFontSize);
  title.Label8.setCaption(state.ProgramTitle);
  title.Label9.setCaption(state.LanguageCaption);
  Form1& main = app.window<Form1>();
  // Only the font changes here; the caption stays.
  SetLanguageFont(main.lblTitleEnglish, state.UiFontName, state.UiFontSize);
  SetLanguageFont(main.Label12, state.UiFontName, state.UiSmallFontSize);
  main.Label12.setCaption(state.MeaningCaption);
  SetLanguageFont(main.Label13, state.UiFontName, state.UiSmallFontSize);
}

void ReadSettingsIntoWindows(VeloraApp& app) {
  WindowSettingsDisplay display(app);
  shell::ReadSettings(app.state, app.platform.files, display);
}

}  // namespace velora::title
