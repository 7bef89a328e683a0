/*
 * Serves an installer by translating between Windows and host paths through the shared file layer
 * and doing the work on the host side. Folders and links are made with error_code overloads, so a
 * failed step shows up as a missing folder and not as an exception. A shortcut takes two calls:
 * shortcutFileName gives the name to store it under, and adoptShortcut edits the entry once that
 * file exists. Font names are read from fontconfig on every request, so nothing is cached here.
 */
#include "platform/host/host_install_services.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "common/path_helpers.h"
#include "platform/host/desktop_entry.h"
#include "platform/host/file_system.h"
#include "platform/host/host_files.h"
#include "platform/host/host_program_runner.h"

namespace velora::platform {
namespace {

namespace fs = std::filesystem;

constexpr char kWindowsFolder[] = "C:\\windows";

// An empty HOME counts as unset: joined to an empty path, "Desktop" would be relative to the
// working directory.
fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? fs::path(home) : fs::path("/tmp");
}

// $XDG_DATA_HOME and $XDG_CONFIG_HOME: the parents of our own folders there.
fs::path UserDataHome() { return UserDataFolder().parent_path(); }
fs::path UserConfigHome() { return UserConfigFolder().parent_path(); }

// XDG_DESKTOP_DIR from user-dirs.dirs ("$HOME/Desktop" or an absolute path).
fs::path DesktopFolder() {
  std::ifstream dirs(UserConfigHome() / "user-dirs.dirs");
  std::string line;
  constexpr std::string_view kKey = "XDG_DESKTOP_DIR=";
  while (std::getline(dirs, line)) {
    if (!line.starts_with(kKey)) continue;
    std::string value = line.substr(kKey.size());
    // The length check keeps a lone quote from counting as both the opening and the closing one,
    // where size() - 2 would wrap around.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // "$HOME/Schreibtisch" leaves "/Schreibtisch"; relative_path drops the leading slash, because
    // joining an absolute path would replace the home folder instead of extending it.
    if (value.starts_with("$HOME")) return HomeFolder() / fs::path(value.substr(5)).relative_path();
    // Any other value is passed over and the search goes on, ending at ~/Desktop.
    if (!value.empty() && value.front() == '/') return value;
  }
  return HomeFolder() / "Desktop";
}

}  // namespace

std::string HostInstallServices::windowsFolder() {
  std::error_code error;
  if (auto windows = files_.toHost(kWindowsFolder)) {
    fs::create_directories(*windows, error);
    fs::path fonts = *windows / "fonts";
    // symlink_status looks at the link itself, so even a dangling link counts as present and is
    // kept.
    if (!fs::exists(fs::symlink_status(fonts, error))) {
      fs::path userFonts = UserDataHome() / "fonts";
      fs::create_directories(userFonts, error);
      fs::create_directory_symlink(userFonts, fonts, error);
    }
  }
  return kWindowsFolder;
}

std::optional<std::string> HostInstallServices::specialFolder(SpecialFolder which) {
  std::error_code error;
  fs::path folder;
  if (which == SpecialFolder::Desktop) {
    folder = DesktopFolder();
  } else {
    folder = UserDataHome() / "applications";
    fs::create_directories(folder, error);
  }
  // Catches both a desktop folder that does not exist, which is not created here, and an
  // applications folder that could not be made.
  if (!fs::is_directory(folder, error)) return std::nullopt;
  return files_.fromHost(folder);
}

std::vector<std::string> HostInstallServices::installedFontNames() {
  std::vector<std::string> names;
  // A fresh configuration, so fonts added since the program started count.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return names;
  // An empty pattern matches every font. A font may carry several family names, and each is added,
  // so the list can hold repeats.
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* fonts = FcFontList(config, pattern, objects)) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* family = nullptr;
      for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch;
           ++n)
        names.emplace_back(reinterpret_cast<const char*>(family));
    }
    FcFontSetDestroy(fonts);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return names;
}

void HostInstallServices::takeInFonts(const std::string& fontsFolder) {
  if (auto host = files_.toHost(fontsFolder)) SpawnDetached({"fc-cache", host->string()});
}

std::string HostInstallServices::shortcutFileName(const std::string& shortcutName) {
  std::string name = shortcutName;
  // "VELORA.LNK" becomes "VELORA.desktop"; a name without the suffix is kept whole.
  if (LowerCase(name).ends_with(".lnk")) name.resize(name.size() - 4);
  return name + ".desktop";
}

void HostInstallServices::adoptShortcut(const std::string& shortcutFile, const std::string& program,
                                        const std::string& icon) {
  const auto entry = files_.toHost(shortcutFile);
  const auto programPath = files_.toHost(program);
  const auto iconPath = files_.toHost(icon);
  // Unless all three paths map to the host, the entry stays as it was.
  if (!entry || !programPath || !iconPath) return;
  std::optional<std::string> text = ReadHostFile(*entry);
  if (!text) return;
  std::string adopted =
      DesktopEntryWithValue(*text, "Exec", DesktopEntryExecArgument(programPath->string()));
  adopted = DesktopEntryWithValue(adopted, "Icon", DesktopEntryString(iconPath->string()));
  if (!WriteHostFileAtomically(*entry, adopted)) return;
  std::error_code error;
  // Comes after the write, which renames a new file over the entry: bits set earlier would have
  // been put on the replaced file.
  fs::permissions(*entry, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add, error);
}

}  // namespace velora::platform
