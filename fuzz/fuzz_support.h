#pragma once
// What the fuzz targets share: the input as text, a check of a stated rule
// that stops the run when broken, and a scratch file system whose drive C: is
// a temporary folder of the process.
#include <dirent.h>
#include <sys/stat.h>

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

// Paths of the files below a host folder, relative to it ("app/Images/a.jpg"),
// and of its folders when asked: a plain walk by the entries' types, without
// the canonical paths that std::filesystem::relative makes for every file.
inline std::set<std::string> FilesBelow(const std::filesystem::path& folder,
                                        std::vector<std::string>* folders = nullptr) {
  std::set<std::string> found;
  std::vector<std::string> pending{""};
  while (!pending.empty()) {
    const std::string relative = std::move(pending.back());
    pending.pop_back();
    platform::ForEachFolderEntry((folder / relative).string(), [&](std::string_view name,
                                                                   unsigned char type) {
      std::string path = relative.empty() ? std::string(name) : relative + "/" + std::string(name);
      if (type == DT_UNKNOWN) {  // a file system that does not say: ask
        struct stat info;
        if (::lstat((folder / path).c_str(), &info) == 0)
          type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
      }
      if (type == DT_REG) found.insert(std::move(path));
      if (type != DT_DIR) return;
      if (folders) folders->push_back(path);
      pending.push_back(std::move(path));
    });
  }
  return found;
}

// The input split at the first byte 0: two independent parts.
inline std::pair<std::string_view, std::string_view> SplitAtNul(std::string_view text) {
  const size_t nul = text.find('\0');
  if (nul == std::string_view::npos) return {text, {}};
  return {text.substr(0, nul), text.substr(nul + 1)};
}

}  // namespace velora::fuzz
