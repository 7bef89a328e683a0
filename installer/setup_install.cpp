// The steps of the installation. Each one passes over its own failure: the
// file layer reports failures as results, which are ignored here on purpose.
#include "common/path_helpers.h"
#include "installer/install_paths.h"
#include "installer/install_tables.h"
#include "installer/setup_window.h"
#include "platform/formats/ini_file.h"
#include "platform/host/file_system.h"
#include "platform/install_services.h"
#include "platform/services.h"
#include "platform/toolkit.h"

namespace velora::installer {
namespace {

// Gives the full path of a name in the install folder: "Velora.exe" becomes C:\Pelmaro\Velora.exe.
std::string InInstallFolder(std::string_view name) {
  return std::string(kInstallFolder) + "\\" + std::string(name);
}

}  // namespace

// Sets mediumRoot_, which InstallFonts and CreateShortcuts read later, so this has to run before
// them.
void SetupWindow::CopyInstallFolders() {
  mediumRoot_ = MediumRootOf(ownFolder_);
  for (const InstallFolder& folder : kInstallFolders) {
    std::string target(folder.target);
    files_.createFolder(target);  // an existing folder is left alone
    // Lets pending events run between folders. Clicks and keys can get through here, which is why
    // Command1_Click disables both buttons first.
    toolkit().doEvents();
    CopyFolderFiles(SourceFolderOf(mediumRoot_, folder.sourceSub), target);
  }
}

// Copies the direct files of one folder. File1 is emptied and refilled on each call, so names from
// the previous folder cannot carry over, and a source without files copies nothing.
void SetupWindow::CopyFolderFiles(const std::string& sourceFolder,
                                  const std::string& targetFolder) {
  File1.clear();
  for (const std::string& name : files_.listFiles(sourceFolder)) File1.addItem(name);
  for (const std::string& name : File1.items()) {
    // kSkippedFile has to be lower case, since only the name from the medium is lowered.
    if (LowerCase(name) == kSkippedFile) continue;
    std::string target = targetFolder + "\\" + name;
    // A read-only target from an earlier run could block the removal, so its attributes are
    // cleared first. The check counts hidden files, or they would be passed by.
    if (files_.exists(target, platform::Visibility::IncludingHidden)) {
      files_.setAttributes(target, platform::kAttributeNormal);
      files_.remove(target);
    }
    Label4.setCaption("Copying.. " + name);
    Label4.refresh();
    files_.copy(sourceFolder + "\\" + name, target);
  }
}

// Works on the names just copied, so it has to follow the copy. Deleting comes first, which frees
// the deleted names before the renames run.
void SetupWindow::FixUpProgramFiles() {
  for (std::string_view name : kStaleFiles) {
    files_.setAttributes(InInstallFolder(name), platform::kAttributeNormal);
    files_.remove(InInstallFolder(name));
  }
  for (const Disguise& file : kDisguisedFiles)
    files_.rename(InInstallFolder(file.onMedium), InInstallFolder(file.installed));
}

// Installs the fonts unless the system already knows one with the prefix. The test runs on the
// lowered name, so "A01 Display Bold" ends the step and "xa01" does not. Leaving early also skips
// takeInFonts.
void SetupWindow::InstallFonts() {
  std::string fontsFolder = WithTrailingBackslash(services_.windowsFolder()) + "fonts";
  for (const std::string& name : services_.installedFontNames())
    if (LowerCase(name).starts_with(kInstalledFontPrefix)) return;
  std::string mediumFonts = WithTrailingBackslash(mediumRoot_) + "data\\fonts\\";
  for (std::string_view font : kFontFiles) {
    std::string source = mediumFonts + std::string(font);
    std::string target = fontsFolder + "\\" + std::string(font);
    // A font the medium lacks keeps the copy the user has.
    if (!files_.exists(source, platform::Visibility::IncludingHidden)) continue;
    files_.remove(target);
    files_.copy(source, target);
  }
  // Runs once after the loop, even when no font was copied.
  services_.takeInFonts(fontsFolder);
}

void SetupWindow::StartRegistration() {
  programs_.start(std::string(kRegistrationBatch), platform::ShowStyle::MinimizedNoFocus);
}

// The first timer phase. It has to come after CopyInstallFolders, because copying the settings
// file replaces it and would drop the URLPath written here.
void SetupWindow::CreateShortcuts() {
  setStatus("Creating Shortcut files...");
  WriteIniValue(files_, std::string(kSettingsFile), "VekSetting", "URLPath",
                UrlPathOf(mediumRoot_));
  std::string shortcut = InInstallFolder(kShortcut);
  std::string shortcutName = services_.shortcutFileName(std::string(kShortcut));
  // The shortcut is adopted only after a successful copy, so a failed one leaves no call for a
  // file that was not stored.
  auto place = [&](const std::string& folder) {
    const std::string target = folder + "\\" + shortcutName;
    if (files_.copy(shortcut, target))
      services_.adoptShortcut(target, InInstallFolder(kProgram), InInstallFolder(kProgramIcon));
  };
  if (auto desktop = services_.specialFolder(SpecialFolder::Desktop))
    place(SpecialFolderPath(*desktop));
  if (auto programs = services_.specialFolder(SpecialFolder::Programs)) {
    std::string folder = SpecialFolderPath(*programs) + "\\" + std::string(kProgramsSubFolder);
    files_.createFolder(folder);
    place(folder);
  }
  toolkit().doEvents();
  // Tag "2" sends the next tick, 2000 ms later, to FinishInstallation. The timer stays on in
  // between.
  Timer1.setTag("2");
  Timer1.setInterval(2000);
}

}  // namespace velora::installer
