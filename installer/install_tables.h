#pragma once
// The fixed data of the installation: where everything goes.
#include <array>
#include <string_view>

namespace velora::installer {

inline constexpr std::string_view kInstallFolder = "C:\\Pelmaro";

struct InstallFolder {
  std::string_view target;     // folder created and filled
  std::string_view sourceSub;  // appended to the medium root ("" = the root itself)
};

// Only the files directly in each source folder are copied; sub-folders have
// their own rows.
inline constexpr std::array<InstallFolder, 12> kInstallFolders{{
    {"C:\\Pelmaro", ""},
    {"C:\\Pelmaro\\Data", "\\Data"},
    {"C:\\Pelmaro\\Data\\Fonts", "\\Data\\Fonts"},
    {"C:\\Pelmaro\\Data\\L1", "\\Data\\L1"},
    {"C:\\Pelmaro\\Data\\Register", "\\Data\\Register"},
    {"C:\\Pelmaro\\Data\\Ruffle", "\\Data\\Ruffle"},  // the SWF player
    {"C:\\Pelmaro\\M1", "\\M1"},
    {"C:\\Pelmaro\\Write", "\\Write"},
    {"C:\\Pelmaro\\Write\\BGF", "\\Write\\BGF"},
    {"C:\\Pelmaro\\Exc", "\\Exc"},
    {"C:\\Pelmaro\\Images", "\\Images"},
    {"C:\\Pelmaro\\Exp", "\\Exp"},
}};

// Never copied from any source folder (compared in lower case).
inline constexpr std::string_view kSkippedFile = "setup.exe";

// Removed from the install folder after the copy: files of an earlier
// installation and the medium's autorun files.
inline constexpr std::array<std::string_view, 6> kStaleFiles{
    "Velora.exe", "Vuri.exe", "setup.bat", "Autorun.inf", "Setup.exe", "autorun.exe"};

// The medium's disguised program files and their final names.
struct Disguise {
  std::string_view onMedium;
  std::string_view installed;
};
inline constexpr std::array<Disguise, 3> kDisguisedFiles{{
    {"Velora.ex", "Velora.exe"},
    {"Vuri.ex", "Vuri.exe"},
    {"setup.ba", "setup.bat"},
}};

// The medium's own programs: the installer and the launcher.
inline constexpr std::string_view kMediumSetup = "Setup.exe";
inline constexpr std::string_view kMediumAutorun = "autorun.exe";

// Fonts copied from the medium's "data\fonts\" into the Windows "fonts\" folder.
inline constexpr std::array<std::string_view, 8> kFontFiles{
    "a01.ttf", "a02.ttf",   "a03.ttf",     "a04.ttf",
    "a05.ttf", "trado.ttf", "tradbdo.ttf", "tradbsbd.ttf"};
// An installed font whose name begins with this (in lower case) means the
// display fonts are there already.
inline constexpr std::string_view kInstalledFontPrefix = "a01";

inline constexpr std::string_view kRegistrationBatch = "C:\\Pelmaro\\Setup.bat";
inline constexpr std::string_view kSettingsFile = "C:\\Pelmaro\\Data\\Vek.ini";
inline constexpr std::string_view kShortcut = "Velora.lnk";
// What the shortcut starts, and its picture, in the install folder.
inline constexpr std::string_view kProgram = "Velora.exe";
inline constexpr std::string_view kProgramIcon = "Data\\icon.png";
inline constexpr std::string_view kProgramsSubFolder = "Vantorel";
inline constexpr std::string_view kCourseware = "C:\\Pelmaro\\Velora.exe";
// The status line once the installation has run.
inline constexpr std::string_view kInstalledStatus = "Vantorel 2 [ Quillon ] is now installed";

}  // namespace velora::installer
