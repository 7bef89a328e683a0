#pragma once
// The files below the scratch folder before the first run, and what each run
// made there. The kernel tells which names came and went in the scratch's
// folders (inotify), so a run's files are found without listing every folder
// (listing them was most of a run's time); when it cannot tell (no watch, its
// queue overflowed, a watched folder gone) every folder is listed.
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>
#include <string>

#include "fuzz/fuzz_support.h"

namespace velora::fuzz {

class ScratchBaseline {
 public:
  // To be made once the runs' fixture files are there.
  explicit ScratchBaseline(const Scratch& scratch)
      : root_(scratch.folder.path()), inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    std::vector<std::string> folders{""};
    files_ = FilesBelow(root_, &folders);
    for (const std::string& folder : folders) watch(folder);
  }
  ~ScratchBaseline() {
    if (inotify_ >= 0) ::close(inotify_);
  }
  ScratchBaseline(const ScratchBaseline&) = delete;
  ScratchBaseline& operator=(const ScratchBaseline&) = delete;

  // Calls check with each file the run made (there now, not there before),
  // then removes it, so that every run starts from the same files. Every
  // file there before must still be there: nothing else changes.
  template <typename Check>
  void checkFilesMade(Check check) {
    std::set<std::string> came, went;
    if (!readChanges(came, went)) {
      came = FilesBelow(root_);
      went = files_;
    }
    for (const std::string& file : went)
      if (files_.count(file)) VELORA_FUZZ_CHECK(kindOf(file) == S_IFREG);
    for (const std::string& path : came) {
      if (files_.count(path)) continue;
      const mode_t kind = kindOf(path);
      if (kind == S_IFDIR) {  // a new folder: its files are made too, and it is watched
        watch(path);
        for (const std::string& file : FilesBelow(root_ / path)) made(path + "/" + file, check);
      } else if (kind == S_IFREG) {
        made(path, check);
      }
    }
  }

 private:
  static constexpr uint32_t kEvents =
      IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_DELETE_SELF | IN_MOVE_SELF;

  void watch(const std::string& folder) {
    if (inotify_ < 0) return;
    const int descriptor =
        ::inotify_add_watch(inotify_, (root_ / folder).c_str(), kEvents | IN_ONLYDIR);
    if (descriptor >= 0) {
      folders_[descriptor] = folder;
      return;
    }
    ::close(inotify_);  // a folder unwatched: from now on every folder is listed
    inotify_ = -1;
  }

  // The names that came into and went from the watched folders since the
  // last call; false when the kernel cannot say them all.
  bool readChanges(std::set<std::string>& came, std::set<std::string>& went) {
    if (inotify_ < 0) return false;
    bool whole = true;
    alignas(inotify_event) char buffer[65536];
    for (ssize_t length; (length = ::read(inotify_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        if (event->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF))
          whole = false;
        const auto folder = folders_.find(event->wd);
        if (folder == folders_.end() || event->len == 0) continue;
        const std::string path =
            folder->second.empty() ? event->name : folder->second + "/" + event->name;
        if (event->mask & (IN_CREATE | IN_MOVED_TO)) came.insert(path);
        if (event->mask & (IN_DELETE | IN_MOVED_FROM)) went.insert(path);
      }
    }
    return whole;
  }

  // S_IFREG, S_IFDIR, another kind, or 0 when nothing is there.
  mode_t kindOf(const std::string& path) const {
    struct stat info;
    return ::lstat((root_ / path).c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
  }

  template <typename Check>
  void made(const std::string& file, Check& check) {
    check(file);
    std::filesystem::remove(root_ / file);
  }

  std::filesystem::path root_;
  int inotify_;
  std::set<std::string> files_;
  std::map<int, std::string> folders_;  // watch descriptor: folder below the root
};

}  // namespace velora::fuzz
