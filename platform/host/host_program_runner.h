#pragma once
// Starting host programs for Windows command lines: the program path is
// mapped through the file layer, a ".bat" file runs with /bin/sh, any other
// file is executed itself. Started programs run detached (their own session,
// never waited for, never left as zombies). The show style has no host
// equivalent and is not applied. shellOpen hands the file to xdg-open
// and fails when xdg-open does within a second.
#include <string>
#include <vector>

#include "platform/services.h"

namespace velora::platform {

class FileSystem;

// Runs argv (argv[0] looked up on PATH when it has no "/") detached; true once
// the program's image has been executed. With failsWithinMs, also false when
// the program ends with a failure that soon (an opener that found nothing to
// open with); one still running then counts as started.
bool SpawnDetached(const std::vector<std::string>& argv, int failsWithinMs = 0);

// The program and arguments of a Windows command line: a leading quoted path
// is the program; otherwise the shortest prefix ending at a space that names
// an existing file (as CreateProcess tries them), else the first word. The
// arguments are the words after it.
struct CommandLine {
  std::string program;
  std::vector<std::string> arguments;
};
CommandLine SplitCommandLine(const std::string& commandLine, const FileSystem& files);

class HostProgramRunner : public ProgramRunner {
 public:
  explicit HostProgramRunner(const FileSystem& files) : files_(files) {}
  bool start(const std::string& commandLine, ShowStyle style) override;
  bool shellOpen(const std::string& path, ShowStyle style) override;

 private:
  const FileSystem& files_;
};

}  // namespace velora::platform
