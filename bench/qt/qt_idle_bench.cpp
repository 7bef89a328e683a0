// Idle cost in software rendering (the offscreen platform): processor time of
// the program with its web engine processes while the title screen, then a
// lesson page, is shown and nothing happens (as cores: processor seconds per
// second), and their memory (Pss) at rest. Each screen is measured twice:
// "playing" from 2 s to 8 s after it has come (its movies animating), and
// "rest" over 10 s from 14 s on (the program has had no input for longer
// than the movies' rest time). webengine-floor (one local page in a Qt
// WebEngine view) is measured alike.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "bench/qt/bench_course.h"
#include "bench/qt/qt_bench_main.h"
#include "driver/course_walk.h"
#include "driver/desktop_run.h"
#include "testing/temp_folder.h"

namespace velora::platform::qt::bench {
namespace {

// Cores used, and the Pss at the end.
struct Cost {
  double cores = 0;
  double pssMiB = 0;
};

// Appends to walk: after skipMs, measures for ms into cost.
driver::Walk& Measure(driver::Walk& walk, int skipMs, int ms, Cost& cost) {
  auto before = std::make_shared<ProcessSample>();
  auto clock = std::make_shared<QElapsedTimer>();
  return walk.pause(skipMs)
      .then("measure",
            [before, clock] {
              *before = SampleProcesses();
              clock->start();
            })
      .pause(ms)
      .then("measured", [before, clock, &cost] {
        const ProcessSample after = SampleProcesses();
        cost.cores = CpuSecondsBetween(*before, after) / (double(clock->elapsed()) / 1000.0);
        cost.pssMiB = after.pssMiB;
      });
}

// A screen playing (2 s to 8 s), then at rest (14 s to 24 s).
struct ScreenCost {
  Cost playing, rest;
};
driver::Walk& MeasureScreen(driver::Walk& walk, ScreenCost& cost) {
  Measure(walk, 2000, 6000, cost.playing);
  return Measure(walk, 6000, 10000, cost.rest);
}

void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void IdleScreens(benchmark::State& state) {
  const auto folder = DemoProgramFolder();
  if (!folder) {
    state.SkipWithError("no demo course (make course)");
    return;
  }
  ScreenCost title, lesson;
  for (auto _ : state) {
    velora::testing::TempFolder temp;
    driver::DesktopRun run(CopyProgramFolder(*folder, temp.path()), temp.path() / "user");
    driver::Walk walk;
    MeasureScreen(driver::ToTitleScreen(run, walk), title);
    driver::ToFirstLesson(run, driver::ToLessonIndex(run, walk));
    driver::CloseProgram(run, MeasureScreen(walk, lesson));
    if (!walk.run().empty()) {
      state.SkipWithError("the walk did not finish");
      return;
    }
  }
  state.counters["title_playing_cores"] = title.playing.cores;
  state.counters["title_rest_cores"] = title.rest.cores;
  state.counters["lesson_playing_cores"] = lesson.playing.cores;
  state.counters["lesson_rest_cores"] = lesson.rest.cores;
  state.counters["title_MiB"] = title.rest.pssMiB;
  state.counters["lesson_MiB"] = lesson.rest.pssMiB;

  // The floor: one page in a bare view, at rest.
  QProcess floor;
  floor.start(VELORA_WEBENGINE_FLOOR,
              {QString::fromStdString((*folder / "m1" / "da.htm").string()), "--stay"});
  if (!floor.waitForReadyRead(60000)) {
    state.SkipWithError("webengine-floor did not show its page");
    return;
  }
  Wait(3000);
  const int root = int(floor.processId());
  const ProcessSample before = SampleProcesses(root);
  QElapsedTimer clock;
  clock.start();
  Wait(10000);
  const ProcessSample after = SampleProcesses(root);
  state.counters["floor_cores"] =
      CpuSecondsBetween(before, after) / (double(clock.elapsed()) / 1000.0);
  state.counters["floor_MiB"] = after.pssMiB;
  // Goals: the title playing under 0.3 cores, the lesson page at rest under
  // 1% of a core and 1.3 times the floor's memory.
  state.counters["goal_title_playing_cores"] = 0.3;
  state.counters["goal_lesson_rest_cores"] = 0.01;
  state.counters["lesson_floor_MiB_ratio"] = lesson.rest.pssMiB / after.pssMiB;
  state.counters["goal_MiB_ratio"] = 1.3;
  floor.kill();
  floor.waitForFinished();
}
BENCHMARK(IdleScreens)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace velora::platform::qt::bench

VELORA_QT_BENCHMARK_MAIN()
