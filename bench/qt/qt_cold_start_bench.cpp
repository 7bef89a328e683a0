// Cold start to the title screen shown, whole process: velora-title-probe
// (the courseware's start-up, up to the title screen with its command movie
// loaded) beside webengine-floor (a Qt WebEngine program showing one local
// page: the floor of this stack). Each is timed from its spawn to the line it
// writes when shown; both run offscreen.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "testing/temp_folder.h"
#include "bench/qt/bench_course.h"

extern char** environ;

namespace velora::platform::qt::bench {
namespace {

// Milliseconds from spawning argv to its first line on standard output; -1
// when it ends without one.
double MillisecondsToShown(const std::vector<std::string>& argv) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  char byte = 0;
  bool shown = false;
  while (spawned && read(out[0], &byte, 1) == 1)
    if (byte == '\n') {
      shown = true;
      break;
    }
  const auto end = std::chrono::steady_clock::now();
  close(out[0]);
  if (spawned) waitpid(pid, nullptr, 0);
  return shown ? std::chrono::duration<double, std::milli>(end - start).count() : -1;
}

void ColdStart(benchmark::State& state) {
  const auto folder = DemoProgramFolder();
  if (!folder) {
    state.SkipWithError("no demo course (make course)");
    return;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (geteuid() == 0) setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox", 0);
  velora::testing::TempFolder temp;
  const std::string program = CopyProgramFolder(*folder, temp.path()).string();
  const std::vector<std::string> title{VELORA_TITLE_PROBE, program, (temp.path() / "user").string()};
  const std::vector<std::string> floor{VELORA_WEBENGINE_FLOOR, program + "/m1/da.htm"};
  // One of each first, so that both find the libraries in the file cache.
  MillisecondsToShown(floor);
  MillisecondsToShown(title);
  double titleSum = 0, floorSum = 0;
  for (auto _ : state) {
    const double floorMs = MillisecondsToShown(floor);
    const double titleMs = MillisecondsToShown(title);
    if (floorMs < 0 || titleMs < 0) {
      state.SkipWithError("a probe did not show its window");
      return;
    }
    floorSum += floorMs;
    titleSum += titleMs;
    state.SetIterationTime(titleMs / 1000);
  }
  const double runs = double(state.iterations());
  state.counters["title_ms"] = titleSum / runs;
  state.counters["floor_ms"] = floorSum / runs;
  state.counters["ratio"] = titleSum / floorSum;
  state.counters["goal_ratio"] = 1.5;
}
BENCHMARK(ColdStart)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velora::platform::qt::bench

BENCHMARK_MAIN();
