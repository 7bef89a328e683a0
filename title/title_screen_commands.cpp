// The title screen's commands: stored at once, run by Timer1 400 ms later.
#include "content/content_store.h"
#include "navigation/lesson_index.h"
#include "navigation/shutdown.h"
#include "platform/formats/ini_file.h"
#include "platform/services.h"
#include "platform/toolkit.h"
#include "shell/loading_flags.h"
#include "shell/product_texts.h"
#include "shell/read_settings.h"
#include "title/settings_display.h"
#include "title/title_screen.h"

namespace velora {

namespace title {

void SelectLanguage(VeloraApp& app, int n) {
  if (n <= 0) return;
  WriteIniValue(app.platform.files, shell::SettingsFilePath(app.state), "VekSetting", "Lang",
                std::to_string(n));
  ReadSettingsIntoWindows(app);
  content::PrepareContentPaths(app.state, app.platform.files);
}

}  // namespace title

void Form4::Flash1_FSCommand(const std::string& command, const std::string&) {
  TitleCommand(command);
}

void Form4::TitleCommand(const std::string& command) {
  // Help opens a document in another program: only the learner's click on
  // the movie asks for it, never the movie on its own.
  if (command == "help" && !Flash1.takeLearnerPress()) return;
  pendingTitleCommand_ = kNoCommand;
  if (command == "open") {
    pendingTitleCommand_ = kOpenIndex;
  } else if (command == "close") {
    pendingTitleCommand_ = kCloseProgram;
  } else if (command == "help") {
    pendingTitleCommand_ = kOpenHelp;
  } else if (command == "t") {
    title::SelectLanguage(app_, 8);
  } else if (command == "e") {
    title::SelectLanguage(app_, 1);
  } else {
    toolkit().messageBox(
        "This languaue is still under construction and not available at this time");
  }
  shell::SetLoadingFlag(app_, shell::kFlagVisible, true);
  toolkit().doEvents();
  Timer1.setOn(true);
}

// Closing the title screen closes the program, as the main window's close does.
void Form4::Form_QueryUnload() { navigation::HideAllWindows(app_); }

void Form4::Timer1_Timer() {
  switch (pendingTitleCommand_) {
    case kOpenIndex:
      app_.window<Form3>().show();
      hide();
      break;
    case kCloseProgram:
      navigation::HideAllWindows(app_);
      break;
    case kOpenHelp:
      app_.state.HelpPageRequested = true;
      shell::SetLoadingFlag(app_, shell::kFlagVisible, false);
      if (!app_.platform.programs.shellOpen(app_.ProgramPath() + "\\m1\\help.htm",
                                            platform::ShowStyle::Normal))
        toolkit().messageBox(std::string(texts::kNoHelpBrowser));
      break;
    default:
      break;
  }
  pendingTitleCommand_ = kNoCommand;
  Timer1.setOn(false);
}

}  // namespace velora
