/*
 * Reads and replaces whole files on the host and works out the user's configuration and data
 * folders. A write goes to a temporary file beside the target, which is renamed over it once
 * complete, so a reader finds the old contents or the new, not a mixture.
 */
#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace velora::platform {
namespace {

bool WriteAllTo(int descriptor, std::string_view bytes) {
  // write may take fewer bytes than offered, so the rest is offered again.
  while (!bytes.empty()) {
    ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// mkstemp makes 0600 files; a written file gets the mode a plain create gives.
mode_t ModeOfNewFiles() {
  static const mode_t mode = [] {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives the
    // mode 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

std::filesystem::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
  const char* value = std::getenv(variable);
  // Only an absolute path counts; an unset, empty or relative value falls back to the folder under
  // HOME.
  if (value && *value == '/') return std::filesystem::path(value) / "velora";
  const char* home = std::getenv("HOME");
  std::filesystem::path base = home && *home ? home : "/tmp";
  return base / fallbackUnderHome / "velora";
}

}  // namespace

std::optional<std::string> ReadHostFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteHostFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  // rename can't cross file systems, hence the target's own folder. mkstemp fills in the Xs in
  // place, so pattern holds the real name from then on.
  std::string pattern = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
  int descriptor = ::mkstemp(pattern.data());
  if (descriptor < 0) return false;
  bool ok = WriteAllTo(descriptor, bytes) && ::fsync(descriptor) == 0;
  ok = ok && ::fchmod(descriptor, ModeOfNewFiles()) == 0;
  // close stands first so that the descriptor is closed even when an earlier step failed.
  ok = ::close(descriptor) == 0 && ok;
  if (ok) ok = ::rename(pattern.c_str(), file.c_str()) == 0;
  if (!ok) ::unlink(pattern.c_str());
  return ok;
}

std::filesystem::path UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

}  // namespace velora::platform
