/*
 * Gives the benchmarks a course folder to run, building one if none exists, and reads memory use
 * and child processes from /proc.
 */
#include "platform/qt/bench/bench_course.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velora::platform::qt::bench {
namespace fs = std::filesystem;

std::optional<fs::path> DemoProgramFolder() {
  const fs::path build(VELORA_BINARY_DIR);
  for (const fs::path& folder : {build / "course" / "local", build / "course-e2e" / "course" / "local"})
    if (fs::exists(folder / "Data")) return folder;
  // The single quotes keep paths with spaces whole in the shell.
  const std::string command = "bash '" VELORA_SOURCE_DIR "/platform/qt/e2e/build_e2e_course.sh' '" +
                              build.string() + "' '" + (build / "course-e2e").string() + "'";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  const fs::path built = build / "course-e2e" / "course" / "local";
  if (fs::exists(built / "Data")) return built;
  return std::nullopt;
}

fs::path CopyProgramFolder(const fs::path& programFolder, const fs::path& into) {
  const fs::path target = into / "program";
  // Clears an earlier copy first, as fs::copy fails on files that already exist.
  fs::remove_all(target);
  fs::copy(programFolder, target, fs::copy_options::recursive);
  return target;
}

double PeakMemoryMiB(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

std::vector<int> ChildProcesses() {
  std::vector<int> children;
  // The kernel lists children per thread, so every thread's list is read.
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream list(task.path() / "children");
    int pid = 0;
    while (list >> pid) children.push_back(pid);
  }
  return children;
}

}  // namespace velora::platform::qt::bench
