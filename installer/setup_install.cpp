// The steps of the installation. Files are replaced in one step each (the file
// layer writes a temporary file and renames it), so an interrupted run leaves
// every file whole. A step that cannot write a file stops the installation
// there and says which file (stopAt); anything missing on the medium is
// passed over, as the design passes over every failure.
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

using platform::Visibility;

std::string InInstallFolder(std::string_view name) {
  return std::string(kInstallFolder) + "\\" + std::string(name);
}

std::string FontsFolderOf(InstallServices& services) {
  return WithTrailingBackslash(services.windowsFolder()) + "fonts";
}

}  // namespace

bool SetupWindow::stopAt(const std::string& file) {
  failedFile_ = file;
  return false;
}

bool SetupWindow::CopyReplacing(const std::string& source, const std::string& target) {
  // A read-only copy of an earlier installation is replaced too.
  if (files_.exists(target, Visibility::IncludingHidden))
    files_.setAttributes(target, platform::kAttributeNormal);
  return files_.copy(source, target) || stopAt(target);
}

void SetupWindow::RemoveLeftTemporaries() {
  for (const InstallFolder& folder : kInstallFolders)
    files_.removeStaleTemporaries(std::string(folder.target));
  files_.removeStaleTemporaries(FontsFolderOf(services_));
}

bool SetupWindow::CopyInstallFolders() {
  mediumRoot_ = MediumRootOf(ownFolder_);
  for (const InstallFolder& folder : kInstallFolders) {
    std::string target(folder.target);
    files_.createFolder(target);  // an existing folder is left alone
    toolkit().doEvents();
    if (!CopyFolderFiles(SourceFolderOf(mediumRoot_, folder.sourceSub), target)) return false;
  }
  return true;
}

bool SetupWindow::CopyFolderFiles(const std::string& sourceFolder,
                                  const std::string& targetFolder) {
  File1.clear();
  for (const std::string& name : files_.listFiles(sourceFolder)) File1.addItem(name);
  for (const std::string& name : File1.items()) {
    if (LowerCase(name) == kSkippedFile) continue;
    Label4.setCaption("Copying.. " + name);
    Label4.refresh();
    if (!CopyReplacing(sourceFolder + "\\" + name, targetFolder + "\\" + name)) return false;
  }
  return true;
}

bool SetupWindow::FixUpProgramFiles() {
  for (std::string_view name : kStaleFiles) {
    files_.setAttributes(InInstallFolder(name), platform::kAttributeNormal);
    if (!IsInstalledProgramName(name)) files_.remove(InInstallFolder(name));
  }
  // The copies just made take the final names over the earlier installation's
  // programs in one step; a program the medium lacks leaves none behind.
  for (const Disguise& file : kDisguisedFiles) {
    const std::string copy = InInstallFolder(file.onMedium);
    const std::string installed = InInstallFolder(file.installed);
    if (!files_.exists(copy, Visibility::IncludingHidden)) files_.remove(installed);
    else if (!files_.replace(copy, installed)) return stopAt(installed);
  }
  return true;
}

bool SetupWindow::InstallFonts() {
  const std::string fontsFolder = FontsFolderOf(services_);
  for (const std::string& name : services_.installedFontNames())
    if (LowerCase(name).starts_with(kInstalledFontPrefix)) return true;
  std::string mediumFonts = WithTrailingBackslash(mediumRoot_) + "data\\fonts\\";
  for (std::string_view font : kFontFiles) {
    std::string source = mediumFonts + std::string(font);
    // A font the medium lacks keeps the copy the user has.
    if (!files_.exists(source, Visibility::IncludingHidden)) continue;
    if (!CopyReplacing(source, fontsFolder + "\\" + std::string(font))) return false;
  }
  services_.takeInFonts(fontsFolder);
  return true;
}

void SetupWindow::StartRegistration() {
  programs_.start(std::string(kRegistrationBatch), platform::ShowStyle::MinimizedNoFocus);
}

bool SetupWindow::CreateShortcuts() {
  setStatus("Creating Shortcut files...");
  if (!WriteIniValue(files_, std::string(kSettingsFile), "VekSetting", "URLPath",
                     UrlPathOf(mediumRoot_)))
    return stopAt(std::string(kSettingsFile));
  std::string shortcut = InInstallFolder(kShortcut);
  std::string shortcutName = services_.shortcutFileName(std::string(kShortcut));
  const bool haveShortcut = files_.exists(shortcut, Visibility::IncludingHidden);
  auto place = [&](const std::string& folder) {
    if (!haveShortcut) return true;  // a medium without the shortcut makes none
    const std::string target = folder + "\\" + shortcutName;
    if (!CopyReplacing(shortcut, target)) return false;
    services_.adoptShortcut(target, InInstallFolder(kProgram), InInstallFolder(kProgramIcon));
    return true;
  };
  if (auto desktop = services_.specialFolder(SpecialFolder::Desktop))
    if (!place(SpecialFolderPath(*desktop))) return false;
  if (auto programs = services_.specialFolder(SpecialFolder::Programs)) {
    std::string folder = SpecialFolderPath(*programs) + "\\" + std::string(kProgramsSubFolder);
    files_.createFolder(folder);
    if (!place(folder)) return false;
  }
  toolkit().doEvents();
  Timer1.setTag("2");
  Timer1.setInterval(2000);
  return true;
}

}  // namespace velora::installer
