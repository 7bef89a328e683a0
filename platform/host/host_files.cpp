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
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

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

bool IsTemporaryName(std::string_view name) {
  constexpr size_t kHashLength = 16;
  if (name.size() != 3 + kHashLength + kTemporarySuffixLength || !name.starts_with(".~") ||
      name[2 + kHashLength] != '.')
    return false;
  return name.substr(2, kHashLength).find_first_not_of("0123456789abcdef") ==
         std::string_view::npos;
}

// A temporary file is removed only while its lock is held here and its name
// still names the file locked. A writer takes the lock right after creating
// its file and checks then that the file is still there (see below), so a
// file this removes between the two is made again by its writer.
void RemoveIfUnheld(const std::filesystem::path& stale) {
  const int descriptor = ::open(stale.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return;
  struct stat held, named;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::fstat(descriptor, &held) == 0 &&
      ::lstat(stale.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
      held.st_dev == named.st_dev)
    ::unlink(stale.c_str());
  ::close(descriptor);
}

// Temporary files in folder that nobody holds (their writer was killed).
void RemoveStaleTemporaries(const std::filesystem::path& folder) {
  DIR* directory = ::opendir(folder.c_str());
  if (!directory) return;
  std::vector<std::string> stale;
  while (dirent* entry = ::readdir(directory))
    if (IsTemporaryName(entry->d_name)) stale.emplace_back(entry->d_name);
  ::closedir(directory);
  for (const std::string& name : stale) RemoveIfUnheld(folder / name);
}

// The stale temporaries of a folder go at the first write into it in this
// process: a writer of this process never leaves one behind (it removes it on
// failure).
void SweepOnce(const std::filesystem::path& folder) {
  static std::mutex mutex;
  static std::set<std::string> swept;
  {
    std::lock_guard lock(mutex);
    if (!swept.insert(folder.string()).second) return;
  }
  RemoveStaleTemporaries(folder);
}

// A new temporary file beside the target, locked by this writer; -1 when none
// can be made.
int CreateLockedTemporary(std::string& name, const std::string& pattern) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    name = pattern;
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) return -1;
    struct stat info;
    if (::flock(descriptor, LOCK_EX) == 0 && ::fstat(descriptor, &info) == 0 && info.st_nlink > 0)
      return descriptor;
    ::close(descriptor);  // another writer's clean-up took it before the lock
  }
  return -1;
}

// Holds an exclusive lock on a folder while it lives.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder)
      : descriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX) != 0) {
      ::close(descriptor_);
      descriptor_ = -1;
    }
  }
  ~FolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return descriptor_ >= 0; }

 private:
  int descriptor_;
};

}  // namespace

std::optional<std::string> ReadHostFile(const std::filesystem::path& file) {
  // Not blocking: a FIFO there opens at once and is refused as no file.
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  std::optional<std::string> bytes;
  struct stat info;
  if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)) {
    bytes.emplace();
    bytes->reserve(static_cast<size_t>(info.st_size));
    char chunk[16384];
    for (ssize_t length; (length = ::read(descriptor, chunk, sizeof chunk)) != 0;) {
      if (length > 0) {
        bytes->append(chunk, static_cast<size_t>(length));
      } else if (errno != EINTR) {
        bytes.reset();
        break;
      }
    }
  }
  ::close(descriptor);
  return bytes;
}

void ForEachFolderEntry(
    const std::string& folder,
    const std::function<void(std::string_view name, unsigned char type)>& visit) {
  const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return;
  alignas(8) char buffer[8192];
  for (ssize_t length; (length = ::getdents64(directory, buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < length;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") visit(name, entry->d_type);
    }
  }
  ::close(directory);
}

// The temporary file's name has a fixed length, so it fits beside any target
// name; its writer holds a lock on it until the rename.
bool WriteHostFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                             Durability durability) {
  const std::string prefix = TemporaryPrefixOf(file);
  const std::filesystem::path folder = file.parent_path();
  SweepOnce(folder);
  std::string temporary;
  const int descriptor = CreateLockedTemporary(temporary, (folder / (prefix + "XXXXXX")).string());
  if (descriptor < 0) return false;
  bool ok = WriteAllTo(descriptor, bytes);
  ok = ok && (durability == Durability::Unsynced || ::fsync(descriptor) == 0);
  ok = ok && ::fchmod(descriptor, ModeOfNewFiles()) == 0;
  if (ok) ok = ::rename(temporary.c_str(), file.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  ok = ::close(descriptor) == 0 && ok;
  return ok;
}

bool UpdateHostFileAtomically(
    const std::filesystem::path& file,
    const std::function<std::string(const std::optional<std::string>&)>& change,
    Durability durability) {
  const FolderLock lock(file.parent_path());
  if (!lock.held()) return false;
  return WriteHostFileAtomically(file, change(ReadHostFile(file)), durability);
}

void RemoveStaleTemporariesIn(const std::filesystem::path& folder) {
  RemoveStaleTemporaries(folder);
}

std::filesystem::path UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

}  // namespace velora::platform
