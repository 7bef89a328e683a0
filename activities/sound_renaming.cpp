// The sound renaming tool of content authors: Label9 names the last link
// clicked; its click copies that link's recording from the working root's
// "Sounds" folder into its "Sounds5" folder under a name the author types.
#include "activities/main_window_activities.h"
#include "common/content_names.h"
#include "common/path_helpers.h"
#include "navigation/main_window.h"
#include "platform/formats/ini_file.h"
#include "platform/toolkit.h"
#include "shell/read_settings.h"

namespace velora::activities {

namespace {

// Vek.ini's key for the working root; without it, the program folder.
constexpr char kWorkingRootKey[] = "SoundWorkFolder";

}  // namespace

void MainWindowActivities::RenameSound() {
  const SessionState& state = app_.state;
  platform::FileSystem& files = app_.platform.files;
  platform::Toolkit& toolkit = form_.toolkit();

  std::string root =
      ReadIniValue(files, shell::SettingsFilePath(state), "VekSetting", kWorkingRootKey);
  if (root.empty()) root = app_.ProgramPath();
  while (!root.empty() && (root.back() == '\\' || root.back() == '/')) root.pop_back();

  const std::string target = root + "\\Sounds5";
  files.createFolder(target);
  const std::string suggested = ReplaceAll(form_.Label9.caption(), ".", "-");
  std::string answer;
  if (!toolkit.inputBox("New Name", "", suggested, answer)) answer.clear();
  if (answer.empty()) return;
  // The typed name and the link's name are file names in their folders.
  if (!IsPlainName(answer)) {
    toolkit.messageBox("Invalid Name\n" + answer);
    return;
  }
  const std::string source = root + "\\Sounds\\" + suggested + ".wav";
  if (!IsPlainName(suggested) || !files.exists(source)) {
    toolkit.messageBox("File not found\n" + source);
    return;
  }
  files.copy(source, target + "\\" + answer + ".wav");
}

}  // namespace velora::activities
