/*
 * Switches the X screen's size and leaves the way back to a separate guard process. The guard gets
 * the original size as arguments and the read end of a pipe as its standard input. Nothing is
 * written to that pipe: its closing, by the destructor or by the death of this process, is the
 * signal.
 */
#include "platform/qt/xrandr_display_mode.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <iostream>

extern char** environ;

namespace velora::platform::qt {

XRandrDisplayMode::XRandrDisplayMode(std::string guardProgram)
    : guardProgram_(std::move(guardProgram)) {}

XRandrDisplayMode::~XRandrDisplayMode() {
  if (guardPipe_ >= 0) close(guardPipe_);
}

std::vector<std::pair<int, int>> XRandrDisplayMode::modes() { return screen_.sizes(); }

std::pair<int, int> XRandrDisplayMode::current() {
  return screen_.current().value_or(std::pair{0, 0});
}

void XRandrDisplayMode::startGuard() {
  const auto original = screen_.current();
  // One guard serves all changes, so it keeps the size from before the first one.
  if (!original || guardPipe_ >= 0) return;
  int ends[2];
  // Close-on-exec keeps the write end out of the guard, which would otherwise hold its own pipe
  // open and not see it close. The copy made on standard input does not carry the flag.
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  const std::string width = std::to_string(original->first);
  const std::string height = std::to_string(original->second);
  char* argv[] = {const_cast<char*>(guardProgram_.c_str()), const_cast<char*>(width.c_str()),
                  const_cast<char*>(height.c_str()), nullptr};
  pid_t pid = 0;
  const bool started =
      posix_spawn(&pid, guardProgram_.c_str(), &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(ends[0]);
  if (started) guardPipe_ = ends[1];
  else close(ends[1]);
}

bool XRandrDisplayMode::change(int widthPx, int heightPx) {
  const char* failure = nullptr;
  if (!screen_.usable()) {
    failure = "there is no X display with XRandR";
  } else {
    // Has to come before set(): afterwards current() would give the new size as the one to
    // restore.
    startGuard();
    if (!screen_.set(widthPx, heightPx)) failure = "the X server has no such size or refused it";
  }
  if (failure && !reported_) {
    // The program goes on: its windows are shown on the scaled stage.
    reported_ = true;
    std::cerr << "Velora: the display could not be set to " << widthPx << " x " << heightPx << " ("
              << failure << "); the courseware is shown scaled to the screen instead\n";
  }
  return !failure;
}

}  // namespace velora::platform::qt
