// Cold start to the title screen shown, whole process: velora-title-probe
// (the courseware's start-up, up to the title screen with its command movie
// loaded) beside webengine-floor (a Qt WebEngine program showing one local
// page: the floor of this stack), and the same start with an SWF title movie
// (played by the SWF player) beside the HTML one. Each is timed from its
// spawn to the line it writes when shown; all run offscreen unless another
// Qt platform is asked for (bench/qt_on_x.sh runs them on X).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/qt/bench_course.h"
#include "testing/temp_folder.h"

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

using Argv = std::vector<std::string>;

// The demo course's program folder for the probes, offscreen; null (and the
// benchmark skipped) without one.
std::optional<std::filesystem::path> PrepareProbes(benchmark::State& state) {
  const auto folder = DemoProgramFolder();
  if (!folder) state.SkipWithError("no demo course (make course)");
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (geteuid() == 0) setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox", 0);
  return folder;
}

// Times measured against beside, one run of each per iteration, interleaved
// (after one of each, so that both find the libraries in the file cache):
// counters NAME_ms and BESIDE_ms (medians: the machine may be busy), their
// ratio, and the goal for it.
void TimeBeside(benchmark::State& state, const Argv& measured, const Argv& beside,
                const std::string& name, const std::string& besideName, double goal) {
  MillisecondsToShown(beside);
  MillisecondsToShown(measured);
  std::vector<double> measuredMs, besideMs;
  for (auto _ : state) {
    besideMs.push_back(MillisecondsToShown(beside));
    measuredMs.push_back(MillisecondsToShown(measured));
    if (besideMs.back() < 0 || measuredMs.back() < 0) {
      state.SkipWithError("a probe did not show its window");
      return;
    }
    state.SetIterationTime(measuredMs.back() / 1000);
  }
  state.counters[name + "_ms"] = Median(measuredMs);
  state.counters[besideName + "_ms"] = Median(besideMs);
  state.counters["ratio"] = Median(measuredMs) / Median(besideMs);
  state.counters["goal_ratio"] = goal;
}

void ColdStart(benchmark::State& state) {
  const auto folder = PrepareProbes(state);
  if (!folder) return;
  velora::testing::TempFolder temp;
  const std::string program = CopyProgramFolder(*folder, temp.path()).string();
  TimeBeside(state, {VELORA_TITLE_PROBE, program, (temp.path() / "user").string()},
             {VELORA_WEBENGINE_FLOOR, program + "/m1/da.htm"}, "title", "floor", 1.2);
}
BENCHMARK(ColdStart)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// The same start with the title's command movie an SWF file.
void SwfTitleColdStart(benchmark::State& state) {
  namespace fs = std::filesystem;
  const auto folder = PrepareProbes(state);
  if (!folder) return;
  velora::testing::TempFolder temp;
  fs::create_directories(temp.path() / "html");
  fs::create_directories(temp.path() / "swf");
  const fs::path html = CopyProgramFolder(*folder, temp.path() / "html");
  const fs::path swf = CopyProgramFolder(*folder, temp.path() / "swf");
  fs::copy_file(fs::path(VELORA_SWF_MOVIES) / "title.Dll", swf / "Data" / "fpage.Dll",
                fs::copy_options::overwrite_existing);
  // A course made before the program shipped its SWF player lacks it.
  if (!fs::exists(swf / "Data" / "Ruffle"))
    fs::copy(VELORA_SWF_PLAYER, swf / "Data" / "Ruffle", fs::copy_options::recursive);
  TimeBeside(state, {VELORA_TITLE_PROBE, swf.string(), (temp.path() / "user-swf").string()},
             {VELORA_TITLE_PROBE, html.string(), (temp.path() / "user-html").string()}, "swf_title",
             "html_title", 1.3);
}
BENCHMARK(SwfTitleColdStart)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velora::platform::qt::bench

BENCHMARK_MAIN();
