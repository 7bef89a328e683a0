#include "bench/qt/resident_pages.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_set>

namespace velora::platform::qt::bench {
namespace {

struct Range {
  uint64_t start = 0, end = 0;
};

// The address ranges of a process that have resident pages (from smaps:
// the engine reserves far more address space than it touches).
std::vector<Range> ResidentRanges(int pid) {
  std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
  std::vector<Range> ranges;
  Range range;
  for (std::string line; std::getline(smaps, line);) {
    // A mapping's first line starts "START-END perms ..."; its fields "Name:".
    const std::string first = line.substr(0, line.find(' '));
    const size_t dash = first.find('-');
    if (dash != std::string::npos && first.back() != ':') {
      range = {std::stoull(line.substr(0, dash), nullptr, 16),
               std::stoull(line.substr(dash + 1), nullptr, 16)};
    } else if (line.rfind("Rss:", 0) == 0) {
      std::istringstream field(line.substr(4));
      uint64_t kib = 0;
      if (field >> kib && kib > 0) ranges.push_back(range);
    }
  }
  return ranges;
}

}  // namespace

double DistinctResidentMiB(const std::vector<int>& processes) {
  constexpr uint64_t kPresent = 1ull << 63;
  constexpr uint64_t kFrame = (1ull << 55) - 1;
  const uint64_t page = uint64_t(sysconf(_SC_PAGESIZE));
  std::unordered_set<uint64_t> frames;
  for (int pid : processes) {
    // Read whole entries only: pagemap refuses a read of any other size (as
    // a buffered stream's would be).
    const int pagemap = open(("/proc/" + std::to_string(pid) + "/pagemap").c_str(), O_RDONLY);
    if (pagemap < 0) continue;
    for (const Range& range : ResidentRanges(pid)) {
      std::vector<uint64_t> entries((range.end - range.start) / page);
      const auto bytes = ssize_t(entries.size() * sizeof(uint64_t));
      if (pread(pagemap, entries.data(), size_t(bytes),
                off_t(range.start / page * sizeof(uint64_t))) != bytes)
        continue;
      for (uint64_t entry : entries) {
        if (!(entry & kPresent)) continue;
        // Without the capability every frame reads as 0.
        if ((entry & kFrame) == 0) {
          close(pagemap);
          return 0;
        }
        frames.insert(entry & kFrame);
      }
    }
    close(pagemap);
  }
  return double(frames.size() * page) / (1024.0 * 1024.0);
}

}  // namespace velora::platform::qt::bench
