#include "tools/interrupt_cleanup.h"

#include <atomic>
#include <csignal>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velora::tools {
namespace {

namespace fs = std::filesystem;

// The folders to remove on a signal, as fixed buffers the handler may read.
constexpr int kSlots = 8;
constexpr size_t kPathMax = 4096;
char gFolders[kSlots][kPathMax];
std::atomic<bool> gInUse[kSlots];

// Removes everything inside the open folder dirFd, with async-signal-safe
// calls only (no allocation). Symbolic links are removed, never followed.
void RemoveContents(int dirFd, int depth) {
  alignas(8) char buffer[4096];
  bool removedAny = true;
  while (removedAny) {  // entries removed while listing shift the listing: list again
    removedAny = false;
    lseek(dirFd, 0, SEEK_SET);
    for (long n; (n = syscall(SYS_getdents64, dirFd, buffer, sizeof buffer)) > 0;) {
      for (long at = 0; at < n;) {
        // getdents64 fills records of the layout of glibc's dirent64.
        const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
        at += entry->d_reclen;
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (unlinkat(dirFd, name, 0) == 0) {
          removedAny = true;
          continue;
        }
        if (depth > 64) continue;
        const int child = openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0) continue;
        RemoveContents(child, depth + 1);
        close(child);
        if (unlinkat(dirFd, name, AT_REMOVEDIR) == 0) removedAny = true;
      }
    }
  }
}

void RemoveOnSignal(int signal) {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (!gInUse[slot].load()) continue;
    const int dirFd = open(gFolders[slot], O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0) continue;
    RemoveContents(dirFd, 0);
    close(dirFd);
    rmdir(gFolders[slot]);
  }
  // Then end as the signal would have ended the run.
  std::signal(signal, SIG_DFL);
  raise(signal);
}

void InstallHandlerOnce() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_handler = RemoveOnSignal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return true;
  }();
  (void)installed;
}

int Register(const fs::path& folder) {
  const std::string text = folder.string();
  if (text.size() >= kPathMax) return -1;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (gInUse[slot].load()) continue;
    std::memcpy(gFolders[slot], text.c_str(), text.size() + 1);
    gInUse[slot].store(true);
    return slot;
  }
  return -1;
}

}  // namespace

RemovedOnInterrupt::RemovedOnInterrupt(const fs::path& folder) {
  if (folder.empty()) return;
  InstallHandlerOnce();
  slot_ = Register(folder);
}

RemovedOnInterrupt::~RemovedOnInterrupt() {
  if (slot_ >= 0) gInUse[slot_].store(false);
}

}  // namespace velora::tools
