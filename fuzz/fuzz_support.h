#pragma once
// What the fuzz targets share: the input as text, a check of a stated rule
// that stops the run when broken, and a scratch file system whose drive C: is
// a temporary folder of the process.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/file_system.h"
#include "platform/host/host_files.h"
#include "platform/host/temporary_folder.h"

namespace velora::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] inline void Broken(const char* rule, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: rule broken: %s\n", file, line, rule);
  std::abort();
}

#define VELORA_FUZZ_CHECK(rule) \
  ((rule) ? (void)0 : ::velora::fuzz::Broken(#rule, __FILE__, __LINE__))

// C: is a folder of the process, Z: the host's root; one for the whole run.
// Its writes skip the fsync (millions of runs would wait on the disk).
struct Scratch {
  platform::TemporaryFolder folder{"velora-fuzz"};
  platform::FileSystem files{[this] {
                               platform::DriveMap drives;
                               drives.set('C', folder.path());
                               return drives;
                             }(),
                             platform::Durability::Unsynced};
  std::filesystem::path host(const std::string& relative) const { return folder.path() / relative; }
};

inline Scratch& ScratchFiles() {
  static Scratch scratch;
  return scratch;
}

// Paths of the files below a host folder, relative to it ("app/Images/a.jpg"):
// a plain walk by the entries' types, without the canonical paths that
// std::filesystem::relative makes for every file (most of a run's time).
inline std::set<std::string> FilesBelow(const std::filesystem::path& folder) {
  std::set<std::string> found;
  std::vector<std::string> folders{""};
  while (!folders.empty()) {
    const std::string relative = std::move(folders.back());
    folders.pop_back();
    platform::ForEachFolderEntry((folder / relative).string(), [&](std::string_view name,
                                                                   unsigned char type) {
      std::string path = relative.empty() ? std::string(name) : relative + "/" + std::string(name);
      if (type == DT_UNKNOWN) {  // a file system that does not say: ask
        struct stat info;
        if (::lstat((folder / path).c_str(), &info) == 0)
          type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
      }
      if (type == DT_DIR) folders.push_back(std::move(path));
      else if (type == DT_REG) found.insert(std::move(path));
    });
  }
  return found;
}

// The files a run made below the scratch folder: those not in before (the
// files there before the first run). Each goes to check, then is removed, so
// that every run starts from the same files; a run that removed a file of
// before breaks the rule that nothing else changes.
template <typename Check>
void CheckFilesMade(const Scratch& scratch, const std::set<std::string>& before, Check check) {
  const std::set<std::string> now = FilesBelow(scratch.folder.path());
  VELORA_FUZZ_CHECK(std::includes(now.begin(), now.end(), before.begin(), before.end()));
  for (const std::string& file : now) {
    if (before.count(file)) continue;
    check(file);
    std::filesystem::remove(scratch.host(file));
  }
}

// The input split at the first byte 0: two independent parts.
inline std::pair<std::string_view, std::string_view> SplitAtNul(std::string_view text) {
  const size_t nul = text.find('\0');
  if (nul == std::string_view::npos) return {text, {}};
  return {text.substr(0, nul), text.substr(nul + 1)};
}

}  // namespace velora::fuzz
