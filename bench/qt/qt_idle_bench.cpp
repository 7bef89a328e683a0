// Idle cost in software rendering (the offscreen platform): processor time of
// the program with its web engine processes while the title screen, then a
// lesson page, is shown and nothing happens (as cores: processor seconds per
// second), and their memory (Pss) at rest. Each screen is measured twice:
// "playing" from 2 s to 8 s after it has come (its movies animating), and
// "rest" over 10 s from 14 s on (the program has had no input for longer
// than the movies' rest time). First, before this process has started its
// web engine (whose pages the floor would share, halving its Pss), the
// floor: webengine-floor showing one local page (at rest, 3 s to 13 s after
// it is shown), then its page of one animation (2 s to 8 s).
#include <unistd.h>
#include <QElapsedTimer>

#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <optional>

#include "bench/qt/bench_course.h"
#include "bench/qt/qt_bench_main.h"
#include "bench/qt/resident_pages.h"
#include "driver/course_walk.h"
#include "driver/desktop_run.h"
#include "testing/temp_folder.h"

namespace velora::platform::qt::bench {
namespace {

// Cores used, and the memory at the end (Pss, distinct resident pages).
struct Cost {
  double cores = 0;
  double pssMiB = 0;
  double residentMiB = 0;
};

// Appends to walk: after skipMs, measures for ms into cost.
driver::Walk& Measure(driver::Walk& walk, int skipMs, int ms, Cost& cost) {
  auto before = std::make_shared<ProcessSample>();
  auto clock = std::make_shared<QElapsedTimer>();
  return walk.pause(skipMs)
      .then("measure",
            [before, clock] {
              *before = SampleProcesses(getpid(), false);
              clock->start();
            })
      .pause(ms)
      .then("measured", [before, clock, &cost] {
        const ProcessSample after = SampleProcesses();
        cost.residentMiB = DistinctResidentMiB(ProcessTree());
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

// The environment of a program started as it comes: without what this
// process set for its own web engine (on X without a GPU, no OpenGL; the
// engine's flags), but the sandbox off when run as root.
QProcessEnvironment PlainEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("QT_XCB_GL_INTEGRATION");
  environment.remove("QTWEBENGINE_CHROMIUM_FLAGS");
  if (geteuid() == 0) environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
  return environment;
}

// webengine-floor with page (a file, or --animated), measured from skipMs
// after it is shown for ms; nullopt when it shows nothing.
std::optional<Cost> MeasureFloor(const QString& page, int skipMs, int ms) {
  QProcess floor;
  floor.setProcessEnvironment(PlainEnvironment());
  floor.start(VELORA_WEBENGINE_FLOOR, {page, "--stay"});
  if (!floor.waitForReadyRead(60000)) return std::nullopt;
  Wait(skipMs);
  const int root = int(floor.processId());
  const ProcessSample before = SampleProcesses(root, false);
  QElapsedTimer clock;
  clock.start();
  Wait(ms);
  const ProcessSample after = SampleProcesses(root);
  const double residentMiB = DistinctResidentMiB(ProcessTree(root));
  floor.kill();
  floor.waitForFinished();
  return Cost{CpuSecondsBetween(before, after) / (double(clock.elapsed()) / 1000.0), after.pssMiB,
              residentMiB};
}

void IdleScreens(benchmark::State& state) {
  const auto folder = DemoProgramFolder();
  if (!folder) {
    state.SkipWithError("no demo course (make course)");
    return;
  }
  const std::optional<Cost> floor =
      MeasureFloor(QString::fromStdString((*folder / "m1" / "da.htm").string()), 3000, 10000);
  const std::optional<Cost> animated = MeasureFloor("--animated", 2000, 6000);
  if (!floor || !animated) {
    state.SkipWithError("webengine-floor did not show its page");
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
  state.counters["floor_cores"] = floor->cores;
  state.counters["floor_MiB"] = floor->pssMiB;
  state.counters["floor_animated_cores"] = animated->cores;
  state.counters["floor_animated_MiB"] = animated->pssMiB;
  // The same without the noise of other programs sharing the libraries.
  state.counters["lesson_resident_MiB"] = lesson.rest.residentMiB;
  state.counters["floor_resident_MiB"] = floor->residentMiB;
  state.counters["floor_animated_resident_MiB"] = animated->residentMiB;
  if (floor->residentMiB > 0)
    state.counters["lesson_floor_resident_ratio"] = lesson.rest.residentMiB / floor->residentMiB;
  // Goals: the title playing under 0.3 cores, the lesson page at rest under
  // 1% of a core and 1.3 times the floor's memory.
  state.counters["goal_title_playing_cores"] = 0.3;
  state.counters["goal_lesson_rest_cores"] = 0.01;
  state.counters["lesson_floor_MiB_ratio"] = lesson.rest.pssMiB / floor->pssMiB;
  state.counters["goal_MiB_ratio"] = 1.3;
}
BENCHMARK(IdleScreens)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace velora::platform::qt::bench

VELORA_QT_BENCHMARK_MAIN()
