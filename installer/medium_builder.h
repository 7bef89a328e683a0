#pragma once
// Builds an installation medium in a host folder: the demo course's content
// tree (M1, Exc, Images, Exp and the content that stays on the medium:
// sounds, language folders, ...) with the course's program folder over it
// (Data with Fonts, L1, the movies and the SWF player Ruffle, Write,
// Write\BGF), the programs under their medium names (Velora.ex, Vuri.ex,
// Setup.exe, autorun.exe, and
// velora-display-guard, which the courseware starts from its folder), the
// registration batch setup.ba with its list Data\Register\programs.lst, the
// prepared shortcut Velora.lnk (a freedesktop desktop entry) and autorun.inf.
// The medium's settings file reads its content from the medium (RealMode on,
// downloads on); Setup writes the medium's root as URLPath.
#include <filesystem>
#include <string>

namespace velora::installer {

struct MediumSources {
  std::filesystem::path velora;   // the courseware program
  std::filesystem::path vuri;     // the loading-indicator companion
  std::filesystem::path setup;    // the installer
  std::filesystem::path autorun;  // the CD launcher
  // Optional: the helper that restores the screen size should the
  // courseware die; it goes beside the courseware when the build has it.
  std::filesystem::path displayGuard;
  std::filesystem::path content;  // the demo course's content tree
  std::filesystem::path course;   // the demo course's program folder
};

// The programs as a build tree holds them: the executable file of each name
// in buildFolder's bin folder (never a copy elsewhere, such as a run folder);
// empty when missing.
MediumSources ProgramsInBuild(const std::filesystem::path& buildFolder);

// Writes the medium into outFolder (made when missing; files of the same name
// are replaced). Returns "" on success, else what is missing or failed.
std::string BuildMedium(const MediumSources& sources, const std::filesystem::path& outFolder);

}  // namespace velora::installer
