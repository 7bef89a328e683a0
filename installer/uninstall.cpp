/*
 * Takes an installation apart and reports what went and what stayed. The steps share one Remover,
 * which deletes files and folders and sorts each path into the removed or the kept list. Fonts go
 * first because they are compared with the copies in the install tree, which the last step
 * deletes.
 */
#include "installer/uninstall.h"

#include <algorithm>
#include <ranges>

#include "installer/install_paths.h"
#include "installer/install_tables.h"
#include "platform/host/file_system.h"
#include "platform/install_services.h"

namespace velora::installer {
namespace {

// Collects the outcome of each deletion. A path that does not exist appears in neither list, so
// removing twice reports nothing for what is already gone.
class Remover {
 public:
  explicit Remover(platform::FileSystem& files) : files_(files) {}

  void file(const std::string& path) {
    if (!files_.exists(path, platform::Visibility::IncludingHidden)) return;
    // Clears read-only and hidden attributes so that they cannot block the removal.
    files_.setAttributes(path, platform::kAttributeNormal);
    note(files_.remove(path), path);
  }
  void folder(const std::string& path) {
    if (files_.folderExists(path)) note(files_.removeFolder(path), path);
  }
  void keep(const std::string& path) { result_.kept.push_back(path); }
  // Moves the lists out, so it can be called only on a Remover that is given up, as
  // RemoveInstallation does with std::move.
  Removal result() && { return std::move(result_); }

 private:
  void note(bool removed, const std::string& path) {
    (removed ? result_.removed : result_.kept).push_back(path);
  }

  platform::FileSystem& files_;
  Removal result_;
};

// A font in the fonts folder is the installer's when it is the install tree's copy.
void RemoveFonts(platform::FileSystem& files, platform::InstallServices& services,
                 Remover& remover) {
  const std::string fontsFolder = WithTrailingBackslash(services.windowsFolder()) + "fonts\\";
  const std::string installedFonts = std::string(kInstallFolder) + "\\Data\\Fonts\\";
  bool changed = false;
  for (std::string_view font : kFontFiles) {
    const std::string installed = fontsFolder + std::string(font);
    // An empty result means the font cannot be read, and it is passed over without a report.
    const auto copy = files.readAll(installed);
    if (!copy) continue;
    // Compares the contents. If the install tree has no such font, the two sides differ and the
    // user's file is kept.
    if (copy != files.readAll(installedFonts + std::string(font))) {
      remover.keep(installed);
      continue;
    }
    remover.file(installed);
    changed = true;
  }
  // The system is told once, and only if a matching font was found.
  if (changed) services.takeInFonts(fontsFolder);
}

void RemoveShortcuts(platform::InstallServices& services, Remover& remover) {
  const std::string name = services.shortcutFileName(std::string(kShortcut));
  if (auto desktop = services.specialFolder(platform::SpecialFolder::Desktop))
    remover.file(SpecialFolderPath(*desktop) + "\\" + name);
  if (auto programs = services.specialFolder(platform::SpecialFolder::Programs)) {
    const std::string folder =
        SpecialFolderPath(*programs) + "\\" + std::string(kProgramsSubFolder);
    remover.file(folder + "\\" + name);
    // The shortcut goes first. Other files in the folder make this removal fail, and the folder is
    // then listed as kept.
    remover.folder(folder);
  }
}

// Every file of the install folders, then the folders, deepest first.
void RemoveInstallTree(platform::FileSystem& files, Remover& remover) {
  // Going backwards reaches sub-folders before their parents, provided the table lists parents
  // first. A folder that still holds something is kept, and so are the folders above it.
  for (const InstallFolder& folder : kInstallFolders | std::views::reverse) {
    const std::string target(folder.target);
    for (const std::string& name : files.listFiles(target)) remover.file(target + "\\" + name);
    remover.folder(target);
  }
}

}  // namespace

Removal RemoveInstallation(platform::FileSystem& files, platform::InstallServices& services) {
  Remover remover(files);
  RemoveFonts(files, services, remover);
  RemoveShortcuts(services, remover);
  RemoveInstallTree(files, remover);
  return std::move(remover).result();
}

}  // namespace velora::installer
