// The toolbar's "left" (next page) to the next page's document-complete, on
// the demo course in this process with the real WebEngine. Each measured
// turn is followed by an unmeasured "right" back; both wait for the
// toolbar's guard first. Goal: under 150 ms.
#include <QElapsedTimer>

#include "bench/qt/bench_course.h"
#include "bench/qt/qt_bench_main.h"
#include "driver/course_walk.h"
#include "driver/desktop_run.h"
#include "navigation/main_window.h"
#include "testing/temp_folder.h"

namespace velora::platform::qt::bench {
namespace {

void PageTurn(benchmark::State& state) {
  const auto folder = DemoProgramFolder();
  if (!folder) {
    state.SkipWithError("no demo course (make course)");
    return;
  }
  velora::testing::TempFolder temp;
  driver::DesktopRun run(CopyProgramFolder(*folder, temp.path()), temp.path() / "user");
  driver::Walk open;
  driver::ToFirstLesson(run, driver::ToLessonIndex(run, driver::ToTitleScreen(run, open)));
  if (!open.run().empty()) {
    state.SkipWithError("the course did not open");
    return;
  }
  Form1& form1 = run.app().window<Form1>();
  int completes = 0;
  QElapsedTimer clock;
  qint64 completedAt = 0;
  auto designed = form1.WB1.DocumentComplete;
  form1.WB1.DocumentComplete = [&](const std::string& url) {
    completedAt = clock.nsecsElapsed();
    ++completes;
    if (designed) designed(url);
  };
  auto turn = [&](const char* command) {
    driver::Walk walk;
    const int before = completes;
    walk.waitFor("guard", [&form1] { return !form1.Timer5.isEnabled(); })
        .then(command,
              [&form1, &clock, command] {
                clock.start();
                form1.F1.raiseFSCommand(command, "");
              })
        .waitFor("complete", [&] { return completes > before; });
    return walk.run().empty() ? double(completedAt) / 1e9 : -1.0;
  };
  double worst = 0;
  for (auto _ : state) {
    const double seconds = turn("left");
    if (seconds < 0 || turn("right") < 0) {
      state.SkipWithError("a page did not complete");
      return;
    }
    worst = std::max(worst, seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["worst_ms"] = worst * 1000;
  state.counters["goal_ms"] = 150;
}
BENCHMARK(PageTurn)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velora::platform::qt::bench

VELORA_QT_BENCHMARK_MAIN()
