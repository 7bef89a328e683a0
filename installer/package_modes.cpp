/*
 * Runs Setup without its window for one user, either installing or removing the copy on the user's
 * drive C:. RunPackageMode matches the arguments and hands over to UserInstall or Uninstall, whose
 * results become the exit status. An install is skipped when the version stamp and the program's
 * execute bit show the copy is current; otherwise the classic SetupWindow is driven silently, with
 * the user's settings read before it and put back after it. The stamp is written at the end, once
 * the program can be started.
 */
#include "installer/package_modes.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "installer/install_tables.h"
#include "installer/uninstall.h"
#include "installer/user_install.h"
#include "platform/host/desktop_entry.h"
#include "platform/host/file_system.h"
#include "platform/host/host_files.h"
#include "platform/host/host_install_services.h"
#include "platform/host/host_program_runner.h"
#include "platform/host/ini_settings_store.h"
#include "platform/host/program_folder.h"
#include "platform/toolkit.h"

namespace velora::installer {
namespace {

namespace fs = std::filesystem;
using platform::FileSystem;

// Which version of the program the user's copy is: written after each install.
fs::path VersionStamp() { return platform::UserDataFolder() / "installed-version"; }

// A missing stamp gives "", which does not match the running version and so leads to an install.
// Only the first line counts, and getline drops the newline written after the version.
std::string InstalledVersion() {
  std::ifstream stamp(VersionStamp());
  std::string version;
  std::getline(stamp, version);
  return version;
}

std::optional<fs::path> InstalledProgram(const FileSystem& files) {
  return files.toHost(std::string(kCourseware));
}

bool IsExecutable(const fs::path& program) { return access(program.c_str(), X_OK) == 0; }

// The registration batch, started by the installer and not waited for, marks
// the programs executable; the courseware starts once it has.
bool WaitUntilExecutable(const fs::path& program) {
  using namespace std::chrono_literals;
  // Up to 600 looks, 50 ms apart, make 30 s. This is real time and not passTime, since the batch
  // runs as a process of its own.
  for (auto waited = 0ms; waited < 30s; waited += 50ms) {
    if (IsExecutable(program)) return true;
    std::this_thread::sleep_for(50ms);
  }
  // One more look, for a batch that finished during the last sleep.
  return IsExecutable(program);
}

// The installer's services, with shortcuts that start a package's launcher
// (which keeps the copy up to date) and show the icon theme's "velora".
class LauncherShortcuts : public platform::HostInstallServices {
 public:
  LauncherShortcuts(FileSystem& files, std::string launcher)
      : HostInstallServices(files), files_(files), launcher_(std::move(launcher)) {}

  void adoptShortcut(const std::string& shortcutFile, const std::string& program,
                     const std::string& icon) override {
    // The base class goes first and this then edits the entry file it leaves, so the launcher's
    // Exec and Icon are the values written last. When the file has no host path or cannot be read,
    // the base class's result stands.
    HostInstallServices::adoptShortcut(shortcutFile, program, icon);
    const auto entry = files_.toHost(shortcutFile);
    if (!entry) return;
    const std::optional<std::string> text = platform::ReadHostFile(*entry);
    if (!text) return;
    std::string adopted = platform::DesktopEntryWithValue(
        *text, "Exec", platform::DesktopEntryExecArgument(launcher_));
    adopted = platform::DesktopEntryWithValue(adopted, "Icon", "velora");
    platform::WriteHostFileAtomically(*entry, adopted);
  }

 private:
  FileSystem& files_;
  std::string launcher_;
};

// Only the program's path goes to standard output, also when nothing had to be installed; errors
// go to standard error, so a calling script can capture the path.
int UserInstall(const std::optional<std::string>& launcher, platform::Toolkit& toolkit,
                const std::function<void(int ms)>& passTime) {
  FileSystem files(platform::DriveMap::ForUser());
  const auto program = InstalledProgram(files);
  const std::optional<std::string> medium = platform::ProgramFolder(files);
  if (!program || !medium) {
    std::cerr << "Setup: drive C: or the medium lies on no drive of the drive map ("
              << platform::DriveMap::DriveMapFile().string() << ")\n";
    return 1;
  }
  // Either sign is enough: a copy of the right version whose program is missing or has lost its
  // execute bit is installed again.
  if (InstalledVersion() != VELORA_VERSION || !IsExecutable(*program)) {
    // Read before the install, because the copy of the medium's Data folder covers the user's
    // settings file.
    const KeptSettings kept = InstalledSettings(files);
    platform::HostProgramRunner programs(files);
    std::unique_ptr<platform::HostInstallServices> services =
        launcher ? std::make_unique<LauncherShortcuts>(files, *launcher)
                 : std::make_unique<platform::HostInstallServices>(files);
    SetupWindow window(toolkit, files, programs, *services, *medium);
    // Failing here returns before the stamp is written, so after a failed upgrade the next run
    // still sees the old version and installs again.
    if (!InstallSilently(window, passTime) || !WaitUntilExecutable(*program)) {
      std::cerr << "Setup: the installation did not finish: " << window.Label2.caption() << "\n";
      return 1;
    }
    RestoreSettings(files, kept);
    std::error_code error;
    // ofstream makes no folders, so the stamp's folder has to exist first.
    fs::create_directories(VersionStamp().parent_path(), error);
    std::ofstream(VersionStamp()) << VELORA_VERSION << "\n";
  }
  std::cout << program->string() << "\n";
  return 0;
}

bool Confirmed() {
  std::cout << "Remove Velora for this user: the installed copy, its fonts, its desktop entries,"
               " its settings and tracing scores? [y/N] "
            << std::flush;
  std::string answer;
  std::getline(std::cin, answer);
  // Other answers, such as "Yes", an empty line or the end of input, count as no.
  return answer == "y" || answer == "Y" || answer == "yes";
}

// Empty folders and links (the fonts folder's link) under folder, deepest
// first; files stay. True when folder itself went.
bool RemoveEmptyFolders(const fs::path& folder) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    // Links are tested first because is_directory follows them: the walk would otherwise enter the
    // link's target and remove empty folders there. remove takes away the link itself.
    if (entry.is_symlink(error)) fs::remove(entry.path(), error);
    else if (entry.is_directory(error)) RemoveEmptyFolders(entry.path());
  }
  // A folder is judged after its children are done. If Pelmaro/Data keeps one file, Data and
  // Pelmaro both stay, while an empty Pelmaro/Exp goes.
  return fs::is_empty(folder, error) && fs::remove(folder, error);
}

// The program's own files of the user's (settings, the drive map, the version
// stamp, tracing scores), then the folders that are left empty; what the user
// put inside drive C: stays.
void RemoveUserFiles() {
  std::error_code error;
  fs::remove_all(platform::UserConfigFolder(), error);
  const fs::path data = platform::UserDataFolder();
  // Only files directly in the data folder are removed; the walk does not go down into drive C:.
  for (const fs::directory_entry& entry : fs::directory_iterator(data, error))
    if (entry.is_regular_file(error)) fs::remove(entry.path(), error);
  // Without the exists test, a data folder that was never made would be reported as kept, since
  // RemoveEmptyFolders gives false for it.
  if (fs::exists(data, error) && !RemoveEmptyFolders(data))
    std::cout << "kept: " << data.string() << " (files of yours are in it)\n";
}

// asked is true when --yes stood in for the question. Declining also exits with 0.
int Uninstall(bool asked) {
  if (!asked && !Confirmed()) {
    std::cout << "Nothing removed.\n";
    return 0;
  }
  FileSystem files(platform::DriveMap::ForUser());
  platform::HostInstallServices services(files);
  // Comes before RemoveUserFiles, which can clear only folders that the removal has already
  // emptied.
  const Removal removal = RemoveInstallation(files, services);
  for (const std::string& kept : removal.kept) std::cout << "kept: " << kept << "\n";
  RemoveUserFiles();
  std::cout << "Velora is removed for this user.\n";
  return 0;
}

}  // namespace

int RunPackageMode(const std::vector<std::string_view>& args, platform::Toolkit& toolkit,
                   const std::function<void(int ms)>& passTime) {
  // The number of arguments must fit exactly: "--user-install --launcher" without a command
  // matches no mode and ends in the usage text and status 2, as does an empty list.
  if (args.size() == 1 && args[0] == "--user-install")
    return UserInstall(std::nullopt, toolkit, passTime);
  if (args.size() == 3 && args[0] == "--user-install" && args[1] == "--launcher")
    return UserInstall(std::string(args[2]), toolkit, passTime);
  if (!args.empty() && args[0] == "--uninstall" &&
      (args.size() == 1 || (args.size() == 2 && args[1] == "--yes")))
    return Uninstall(args.size() == 2);
  std::cerr << "usage: Setup [--user-install [--launcher COMMAND] | --uninstall [--yes]]\n";
  return 2;
}

}  // namespace velora::installer
