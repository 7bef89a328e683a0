#pragma once
// What the fuzz targets share: the input as text, a check of a stated rule
// that stops the run when broken, and a scratch file system whose drive C: is
// a temporary folder of the process.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "platform/host/file_system.h"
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
struct Scratch {
  platform::TemporaryFolder folder{"velora-fuzz"};
  platform::FileSystem files{[this] {
    platform::DriveMap drives;
    drives.set('C', folder.path());
    return drives;
  }()};
  std::filesystem::path host(const std::string& relative) const { return folder.path() / relative; }
};

inline Scratch& ScratchFiles() {
  static Scratch scratch;
  return scratch;
}

// Paths of the files below a host folder, relative to it.
inline std::set<std::string> FilesBelow(const std::filesystem::path& folder) {
  std::set<std::string> found;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file()) found.insert(std::filesystem::relative(it->path(), folder).string());
  return found;
}

// The input split at the first byte 0: two independent parts.
inline std::pair<std::string_view, std::string_view> SplitAtNul(std::string_view text) {
  const size_t nul = text.find('\0');
  if (nul == std::string_view::npos) return {text, {}};
  return {text.substr(0, nul), text.substr(nul + 1)};
}

}  // namespace velora::fuzz
