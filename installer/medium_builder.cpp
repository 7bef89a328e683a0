/*
 * Checks the programs and source folders first, then lays the medium down in layers: the content
 * tree, the course folder, the programs, the generated texts and last the settings. Later layers
 * replace files of the same name from earlier ones, so their order decides what ends up on the
 * medium. ProgramsInBuild gives empty paths for programs it does not find, which BuildMedium
 * refuses or, for the optional guard, leaves out. Failures travel as message text, the empty
 * string meaning success.
 */
#include "installer/medium_builder.h"

#include "installer/install_tables.h"

#include <sys/stat.h>

#include <fstream>
#include <system_error>

#include "common/ini_text.h"
#include "platform/host/host_files.h"

namespace velora::installer {
namespace {

namespace fs = std::filesystem;

// Run by Setup from the install folder with /bin/sh (it starts "Setup.bat").
// Copies lose their execute bits, so the registration marks the programs.
constexpr char kRegistrationScript[] =
    R"sh(# Registration of the Vantorel 2 programs, run by Setup with /bin/sh from the
# install folder: marks the programs listed in Data/Register/programs.lst
# executable.
cd "$(dirname "$0")" || exit 0
while IFS= read -r program; do
  [ -n "$program" ] && [ -f "$program" ] && chmod a+x "$program"
done < Data/Register/programs.lst
exit 0
)sh";

// One name per line, as installed and not as on the medium (Velora.exe, not Velora.ex). The last
// newline matters: the script's read fails on a line without one, and the loop would end before
// marking that program. A name without a file is skipped by the script's -f test, so the guard can
// be listed even when the build has none.
constexpr char kRegisteredPrograms[] = "Velora.exe\nVuri.exe\nvelora-display-guard\n";
constexpr char kDisplayGuard[] = "velora-display-guard";

// A freedesktop desktop entry. The installed courseware lives on drive C:,
// which is $XDG_DATA_HOME/velora/drive_c (~/.local/share/velora/drive_c).
constexpr char kShortcutEntry[] = R"entry([Desktop Entry]
Type=Application
Version=1.0
Name=Velora
GenericName=Arabic writing course
Comment=Vantorel 2: learn to write Arabic
Exec=sh -c "exec \\"\\${XDG_DATA_HOME:-\\$HOME/.local/share}/velora/drive_c/Pelmaro/Velora.exe\\""
Terminal=false
Categories=Education;
StartupWMClass=Velora
)entry";

constexpr char kAutorunInf[] = "[autorun]\r\nopen=autorun.exe\r\nlabel=Vantorel 2\r\n";

// stat follows links, so a link to an executable file passes. An empty path makes stat fail and
// gives false, which is how BuildMedium notices a program that FindProgram did not find.
bool IsExecutableFile(const fs::path& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
}

fs::path FindProgram(const fs::path& buildFolder, const std::string& name) {
  const fs::path program = buildFolder / "bin" / name;
  return IsExecutableFile(program) ? program : fs::path();
}

bool WriteText(const fs::path& file, const std::string& text) {
  return platform::WriteHostFileAtomically(file, text);
}

// The mode becomes 0755 whatever the source or a replaced file had, so the result does not depend
// on the build's umask.
bool CopyProgram(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  if (error) return false;
  fs::permissions(to,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec,
                  error);
  return !error;
}

// The medium's settings: content from the medium by copy.
bool PrepareSettings(const fs::path& settingsFile) {
  // A settings file that cannot be read counts as empty text, not as a failure.
  std::string text = platform::ReadHostFile(settingsFile).value_or("");
  text = IniTextWithValue(text, "VekSetting", "RealMode", "true");
  text = IniTextWithValue(text, "VekSetting", "Nodownload", "false");
  return WriteText(settingsFile, text);
}

}  // namespace

// The content and course paths stay empty here; the caller fills them in before BuildMedium.
MediumSources ProgramsInBuild(const fs::path& buildFolder) {
  MediumSources sources;
  sources.velora = FindProgram(buildFolder, "Velora");
  sources.vuri = FindProgram(buildFolder, "VuRi");
  sources.setup = FindProgram(buildFolder, "Setup");
  sources.autorun = FindProgram(buildFolder, "autorun");
  sources.displayGuard = FindProgram(buildFolder, kDisplayGuard);
  return sources;
}

std::string BuildMedium(const MediumSources& sources, const fs::path& outFolder) {
  // Rows of kDisguisedFiles are taken by position (0 Velora.ex, 1 Vuri.ex, 2 setup.ba), so
  // reordering that table would put files under the wrong names.
  const std::pair<const fs::path*, std::string> programs[] = {
      {&sources.velora, std::string(kDisguisedFiles[0].onMedium)},
      {&sources.vuri, std::string(kDisguisedFiles[1].onMedium)},
      {&sources.setup, std::string(kMediumSetup)},
      {&sources.autorun, std::string(kMediumAutorun)},
  };
  // The checks come before the first write, so a refusal leaves outFolder as it was. With only
  // vuri missing the answer is "program missing for Vuri.ex: ''".
  for (const auto& [program, name] : programs)
    if (!IsExecutableFile(*program))
      return "program missing for " + name + ": '" + program->string() + "'";
  std::error_code error;
  if (!fs::is_directory(sources.course / "Data", error))
    return "no course program folder (with Data) at '" + sources.course.string() + "'";
  if (fs::exists(outFolder, error) && !fs::is_directory(outFolder, error))
    return "'" + outFolder.string() + "' is not a folder";

  if (!fs::is_directory(sources.content, error))
    return "no course content tree at '" + sources.content.string() + "'";

  fs::create_directories(outFolder, error);
  // The course folder is copied second so that its files win over the content tree's.
  for (const fs::path& tree : {sources.content, sources.course}) {
    fs::copy(tree, outFolder, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
             error);
    if (error) return "cannot copy '" + tree.string() + "': " + error.message();
  }
  for (const auto& [program, name] : programs)
    if (!CopyProgram(*program, outFolder / name)) return "cannot write " + name;
  if (IsExecutableFile(sources.displayGuard) &&
      !CopyProgram(sources.displayGuard, outFolder / kDisplayGuard))
    return std::string("cannot write ") + kDisplayGuard;
  // The course tree need not bring this folder, and the program list below is written into it.
  fs::create_directories(outFolder / "Data" / "Register", error);
  const std::pair<fs::path, const char*> texts[] = {
      {outFolder / kDisguisedFiles[2].onMedium, kRegistrationScript},
      {outFolder / "Data" / "Register" / "programs.lst", kRegisteredPrograms},
      {outFolder / kShortcut, kShortcutEntry},
      {outFolder / "autorun.inf", kAutorunInf},
  };
  for (const auto& [file, text] : texts)
    if (!WriteText(file, text)) return "cannot write '" + file.string() + "'";
  // Last, because it edits the Vek.ini that the tree copy brought; a later copy would undo the two
  // values.
  if (!PrepareSettings(outFolder / "Data" / "Vek.ini")) return "cannot write Data/Vek.ini";
  return "";
}

}  // namespace velora::installer
