/*
 * Provides the Qt benchmarks with a course to run and with process figures read from Linux's
 * /proc. A measurement takes one ProcessSample before and one after: SampleProcesses lists the
 * tree through ProcessTree, then reads each process's times and, if asked, its memory.
 * CpuSecondsBetween subtracts the two by pid. A process that ends before its files are read counts
 * as 0.
 */
#include "bench/qt/bench_course.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace velora::platform::qt::bench {
namespace fs = std::filesystem;

std::optional<fs::path> DemoProgramFolder() {
  const fs::path build(VELORA_BINARY_DIR);
  // A folder counts as a course only when it holds Data; the first match wins, so the build script
  // runs only when neither has it.
  for (const fs::path& folder :
       {build / "course" / "local", build / "course-e2e" / "course" / "local"})
    if (fs::exists(folder / "Data")) return folder;
  const std::string command = "bash '" VELORA_SOURCE_DIR "/e2e/build_e2e_course.sh' '" +
                              build.string() + "' '" + (build / "course-e2e").string() + "'";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  const fs::path built = build / "course-e2e" / "course" / "local";
  if (fs::exists(built / "Data")) return built;
  return std::nullopt;
}

fs::path CopyProgramFolder(const fs::path& programFolder, const fs::path& into) {
  const fs::path target = into / "program";
  // Clears an earlier copy first: fs::copy without an overwrite option fails on files that already
  // exist.
  fs::remove_all(target);
  fs::copy(programFolder, target, fs::copy_options::recursive);
  return target;
}

namespace {

// A "Name:   123 kB" line of a /proc file, in MiB.
double KibLine(const std::string& file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  // The name must start the line. stod skips the blanks and stops at the unit, so "VmHWM:   2048
  // kB" gives 2.0.
  while (std::getline(in, line))
    if (line.rfind(name, 0) == 0) return std::stod(line.substr(name.size())) / 1024.0;
  return 0;
}

}  // namespace

double PeakMemoryMiB(int pid) {
  return KibLine("/proc/" + std::to_string(pid) + "/status", "VmHWM:");
}

double SharedMemoryMiB(int pid) {
  return KibLine("/proc/" + std::to_string(pid) + "/smaps_rollup", "Pss:");
}

// Reads all parent links in one pass, then walks down from root. Root itself is not in the result,
// and a parent comes before its children.
std::vector<int> DescendantProcesses(int root) {
  std::map<int, std::vector<int>> children;  // by parent
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // "pid (command) state ppid ...": the command may hold blanks and brackets.
    const size_t close = line.rfind(')');
    // A process may end between the listing and this read; its line is then empty and it is
    // skipped.
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    int parent = 0;
    if (rest >> state >> parent) children[parent].push_back(std::stoi(name));
  }
  std::vector<int> found;
  std::vector<int> next{root};
  while (!next.empty()) {
    const int pid = next.back();
    next.pop_back();
    for (int child : children[pid]) {
      found.push_back(child);
      next.push_back(child);
    }
  }
  return found;
}

namespace {

// The fields of /proc/PID/stat after the command, from the state on.
std::vector<std::string> StatFields(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t close = line.rfind(')');
  std::vector<std::string> fields;
  if (close == std::string::npos) return fields;
  std::istringstream rest(line.substr(close + 1));
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

}  // namespace

double CpuSeconds(int pid) {
  // utime and stime are the stat file's fields 14 and 15 (11 and 12 here).
  const std::vector<std::string> fields = StatFields(pid);
  // Index 12 is read below, so at least 13 fields are needed.
  if (fields.size() < 13) return 0;
  // The fields count clock ticks: at 100 ticks a second, 250 and 50 give 3.0 seconds.
  return (std::stod(fields[11]) + std::stod(fields[12])) / double(sysconf(_SC_CLK_TCK));
}

std::vector<int> ProcessTree(int root) {
  std::vector<int> processes = DescendantProcesses(root);
  processes.push_back(root);
  return processes;
}

ProcessSample SampleProcesses(int root, bool withMemory) {
  ProcessSample sample;
  const std::vector<int> processes = ProcessTree(root);
  // All times are read before any memory, so that when root is this process the cost of reading
  // memory stays out of its own times.
  for (int pid : processes) sample.cpuSeconds[pid] = CpuSeconds(pid);
  if (withMemory)
    for (int pid : processes) sample.pssMiB += SharedMemoryMiB(pid);
  return sample;
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty. {3, 1, 2}
// gives 2 and {4, 1, 2, 3} gives 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A process new since the first sample counts with its whole time, and one gone by the second is
// left out: {10: 2.0} then {10: 2.5, 11: 0.3} gives 0.8.
double CpuSecondsBetween(const ProcessSample& before, const ProcessSample& after) {
  double used = 0;
  for (const auto& [pid, seconds] : after.cpuSeconds) {
    const auto earlier = before.cpuSeconds.find(pid);
    used += seconds - (earlier == before.cpuSeconds.end() ? 0 : earlier->second);
  }
  return used;
}

}  // namespace velora::platform::qt::bench
