// The screenshot walk (title, index, pen, card, letter pop-up, speaking
// window, close) in this process: the cost of each pen tick (the writing
// timers' handlers of the three players, as the classic timer paces them)
// and the peak memory: the program's own (VmHWM) and, sampled every 250 ms,
// the program with the web engine's helpers and renderers (Pss, shared pages
// counted once), and every second their distinct resident pages (what they
// would take alone, whatever else runs on the machine; resident_pages.h).
#include <unistd.h>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <numeric>

#include "bench/qt/bench_course.h"
#include "bench/qt/qt_bench_main.h"
#include "bench/qt/resident_pages.h"
#include "driver/course_walk.h"
#include "platform/timer.h"
#include "testing/temp_folder.h"

namespace velora::platform::qt::bench {
namespace {

// A pen timer's handler with a clock around it.
struct TimedTick {
  std::function<void()> designed;
  std::vector<double>* costs;
  void operator()() const {
    QElapsedTimer clock;
    clock.start();
    if (designed) designed();
    costs->push_back(double(clock.nsecsElapsed()) / 1000.0);
  }
};

void ScreenshotWalk(benchmark::State& state) {
  const auto folder = DemoProgramFolder();
  if (!folder) {
    state.SkipWithError("no demo course (make course)");
    return;
  }
  std::vector<double> ticks;
  double peakTogether = 0;  // the program and its helpers at once (Pss)
  size_t helpersSeen = 0;
  double peakResident = 0;
  for (auto _ : state) {
    velora::testing::TempFolder temp;
    driver::DesktopRun run(CopyProgramFolder(*folder, temp.path()), temp.path() / "user");
    // Each window's pen timer gets its clock when the window is there.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      for (const char* name : {"Form1", "Form2", "frmNew"}) {
        auto* pen = run.window(name) ? dynamic_cast<Timer*>(run.control(name, "Tmr2")) : nullptr;
        if (pen && !pen->Tick.target<TimedTick>()) pen->Tick = TimedTick{pen->Tick, &ticks};
      }
    });
    watch.start(2);
    // The program with the web engine's helpers and renderers, every 250 ms.
    QTimer helpers;
    QObject::connect(&helpers, &QTimer::timeout, [&] {
      double together = SharedMemoryMiB(getpid());
      const std::vector<int> below = DescendantProcesses();
      for (int pid : below) together += SharedMemoryMiB(pid);
      peakTogether = std::max(peakTogether, together);
      helpersSeen = std::max(helpersSeen, below.size());
    });
    helpers.start(250);
    QTimer resident;
    QObject::connect(&resident, &QTimer::timeout, [&] {
      peakResident = std::max(peakResident, DistinctResidentMiB(ProcessTree()));
    });
    resident.start(1000);
    driver::Walk walk;
    driver::CourseWalk(run, walk, [](const std::string&) {});
    if (!walk.run().empty()) {
      state.SkipWithError("the walk did not finish");
      return;
    }
  }
  if (ticks.empty()) return;
  std::sort(ticks.begin(), ticks.end());
  state.counters["pen_ticks"] = double(ticks.size());
  state.counters["tick_mean_us"] =
      std::accumulate(ticks.begin(), ticks.end(), 0.0) / double(ticks.size());
  state.counters["tick_p99_us"] = ticks[ticks.size() * 99 / 100];
  state.counters["tick_max_us"] = ticks.back();
  state.counters["peak_MiB"] = PeakMemoryMiB(getpid());
  state.counters["all_processes_MiB"] = peakTogether;
  if (peakResident > 0) state.counters["all_processes_resident_MiB"] = peakResident;
  state.counters["goal_all_MiB"] = 250;
  state.counters["helpers"] = double(helpersSeen);
}
BENCHMARK(ScreenshotWalk)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace velora::platform::qt::bench

VELORA_QT_BENCHMARK_MAIN()
