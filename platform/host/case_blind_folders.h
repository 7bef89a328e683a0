#pragma once
// Folder entries found by name without regard to case. A folder's listing is
// kept while the folder stays as it was listed (the same folder, changed and
// modified at the same times), and only once those times lie further back
// than any file system's time step: a change within the step of the listing
// could leave them as they were. A folder being filled (a download cache) is
// thus listed again after each change; a CD's, once.
#include <sys/stat.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace velora::platform {

class CaseBlindFolders {
 public:
  // FAT keeps modification times in steps of two seconds.
  explicit CaseBlindFolders(std::chrono::nanoseconds settled = std::chrono::seconds(3));

  // The entry of folder whose name matches (the alphabetically first when
  // several do).
  std::optional<std::string> find(const std::string& folder, const std::string& name);

 private:
  struct Listing {
    struct stat folder {};
    std::unordered_map<std::string, std::string> byLowerName;
  };

  std::chrono::nanoseconds settled_;
  std::mutex mutex_;
  std::unordered_map<std::string, Listing> listings_;
};

}  // namespace velora::platform
