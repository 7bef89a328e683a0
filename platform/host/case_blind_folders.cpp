/*
 * Finds a folder entry by name through a table from lower-cased names to the names on disk, one
 * table per folder. A lookup first stats the folder and compares the result with the one stored
 * beside the table. When they agree, the table answers; otherwise the folder is read again. One
 * mutex guards the tables and is held during that reading too.
 */
#include "platform/host/case_blind_folders.h"

#include <cctype>
#include <ctime>

#include "platform/host/host_files.h"

namespace velora::platform {
namespace {

// Folders kept at most; past it, all are listed afresh.
constexpr size_t kMostListings = 256;

std::string LowerName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool SameFolder(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && SameTime(a.st_mtim, b.st_mtim) &&
         SameTime(a.st_ctim, b.st_ctim);
}

std::chrono::nanoseconds Since(const timespec& time) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return std::chrono::seconds(now.tv_sec - time.tv_sec) +
         std::chrono::nanoseconds(now.tv_nsec - time.tv_nsec);
}

}  // namespace

CaseBlindFolders::CaseBlindFolders(std::chrono::nanoseconds settled) : settled_(settled) {}

std::optional<std::string> CaseBlindFolders::find(const std::string& folder,
                                                  const std::string& name) {
  struct stat now {};
  // Taken before the folder is read: a change made during the reading then shows up as a newer
  // time at the next lookup.
  if (::stat(folder.c_str(), &now) != 0) return std::nullopt;
  const std::lock_guard lock(mutex_);
  auto kept = listings_.find(folder);
  Listing fresh;
  const Listing* listing = kept == listings_.end() ? nullptr : &kept->second;
  if (!listing || !SameFolder(listing->folder, now)) {
    fresh.folder = now;
    ForEachFolderEntry(folder, [&fresh](std::string_view entry, unsigned char) {
      // The order of reading does not matter: of sound.wav and Sound.WAV the latter stays, as 'S'
      // sorts before 's'.
      auto [at, added] = fresh.byLowerName.try_emplace(LowerName(entry), entry);
      if (!added && entry < at->second) at->second = std::string(entry);
    });
    listing = &fresh;
    if (kept != listings_.end()) listings_.erase(kept);
    // A folder changed too recently is answered from fresh for this call only.
    if (Since(now.st_mtim) > settled_ && Since(now.st_ctim) > settled_) {
      if (listings_.size() >= kMostListings) listings_.clear();
      listing = &listings_.emplace(folder, std::move(fresh)).first->second;
    }
  }
  auto match = listing->byLowerName.find(LowerName(name));
  if (match == listing->byLowerName.end()) return std::nullopt;
  return match->second;
}

}  // namespace velora::platform
