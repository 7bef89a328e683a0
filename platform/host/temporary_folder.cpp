/*
 * Makes a uniquely named folder that lives as long as its object.
 */
#include "platform/host/temporary_folder.h"

#include <unistd.h>

#include <atomic>

namespace velora::platform {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder(const std::string& stem) {
  // Shared by all objects of the process, so no two try the same number; the process ID in the
  // name keeps running programs apart.
  static std::atomic<unsigned> next{0};
  const fs::path base = fs::temp_directory_path();
  for (int tries = 0; tries < 1000; ++tries) {
    fs::path candidate =
        base / (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    std::error_code error;
    // False for a folder that already exists, so a leftover is not adopted and the next number is
    // tried.
    if (fs::create_directory(candidate, error)) {
      path_ = candidate;
      return;
    }
  }
}

TemporaryFolder::~TemporaryFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  // Read-only folders a test left behind are opened again first.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

}  // namespace velora::platform
