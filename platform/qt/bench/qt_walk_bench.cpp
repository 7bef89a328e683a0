// The screenshot walk (title, index, pen, card, letter pop-up, speaking
// window, close) in this process: the cost of each pen tick (the writing
// timers' handlers of the three players, as the classic timer paces them)
// and the peak memory of the program and of the web engine's helpers.
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <numeric>
#include <unistd.h>

#include "common/test_temp_folder.h"
#include "platform/qt/bench/bench_course.h"
#include "platform/qt/bench/qt_bench_main.h"
#include "platform/qt/driver/course_walk.h"
#include "platform/timer.h"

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
  double helpersPeak = 0;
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
      for (int pid : ChildProcesses()) helpersPeak = std::max(helpersPeak, PeakMemoryMiB(pid));
    });
    watch.start(2);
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
  state.counters["tick_mean_us"] = std::accumulate(ticks.begin(), ticks.end(), 0.0) / double(ticks.size());
  state.counters["tick_p99_us"] = ticks[ticks.size() * 99 / 100];
  state.counters["tick_max_us"] = ticks.back();
  state.counters["peak_MiB"] = PeakMemoryMiB(getpid());
  state.counters["helper_peak_MiB"] = helpersPeak;
}
BENCHMARK(ScreenshotWalk)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace velora::platform::qt::bench

VELORA_QT_BENCHMARK_MAIN()
