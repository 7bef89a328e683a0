#include "platform/host/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace velora::platform {
namespace {

bool WriteAllTo(int descriptor, std::string_view bytes) {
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
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

std::filesystem::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
  const char* value = std::getenv(variable);
  if (value && *value == '/') return std::filesystem::path(value) / "velora";
  const char* home = std::getenv("HOME");
  std::filesystem::path base = home && *home ? home : "/tmp";
  return base / fallbackUnderHome / "velora";
}

constexpr size_t kTemporarySuffixLength = 6;  // mkstemp's "XXXXXX"

}  // namespace

std::string TemporaryPrefixOf(const std::filesystem::path& file) {
  uint64_t hash = 0xcbf29ce484222325u;  // FNV-1a of the target's name
  for (unsigned char c : file.filename().string()) hash = (hash ^ c) * 0x100000001b3u;
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, ".~%016llx.", static_cast<unsigned long long>(hash));
  return prefix;
}

namespace {

// Temporary files of earlier writes of the same target that nobody holds
// (their writer was killed) are removed.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& prefix) {
  DIR* directory = ::opendir(folder.c_str());
  if (!directory) return;
  while (dirent* entry = ::readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + kTemporarySuffixLength || !name.starts_with(prefix))
      continue;
    const std::filesystem::path stale = folder / name;
    const int descriptor = ::open(stale.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) continue;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) ::unlink(stale.c_str());
    ::close(descriptor);
  }
  ::closedir(directory);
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

// The temporary file's name has a fixed length, so it fits beside any target
// name; its writer holds a lock on it until the rename.
bool WriteHostFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  const std::string prefix = TemporaryPrefixOf(file);
  RemoveStaleTemporaries(file.parent_path(), prefix);
  std::string pattern = (file.parent_path() / (prefix + "XXXXXX")).string();
  int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) return false;
  bool ok = ::flock(descriptor, LOCK_EX) == 0;
  ok = ok && WriteAllTo(descriptor, bytes) && ::fsync(descriptor) == 0;
  ok = ok && ::fchmod(descriptor, ModeOfNewFiles()) == 0;
  if (ok) ok = ::rename(pattern.c_str(), file.c_str()) == 0;
  if (!ok) ::unlink(pattern.c_str());
  ok = ::close(descriptor) == 0 && ok;
  return ok;
}

std::filesystem::path UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

}  // namespace velora::platform
