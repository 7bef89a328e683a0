// Idle cost in software rendering (the offscreen platform): processor time of
// the program with its web engine processes while the title screen, then a
// lesson page, is shown and nothing happens (as cores: processor seconds per
// second, over 10 s after 3 s to settle), and their memory (Pss) at rest;
// webengine-floor (one local page in a Qt WebEngine view) measured alike.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "bench/qt/bench_course.h"
#include "bench/qt/qt_bench_main.h"
#include "programs/driver/desktop_run.h"
#include "testing/temp_folder.h"

namespace velora::platform::qt::bench {
namespace {

constexpr int kSettleMs = 3000;
constexpr int kMeasureMs = 10000;

// Cores used over kMeasureMs from now, with the Pss at the end.
struct RestCost {
  double cores = 0;
  double pssMiB = 0;
};

// Appends to walk: settle, then measure into cost.
driver::Walk& MeasureRest(driver::Walk& walk, RestCost& cost) {
  auto before = std::make_shared<ProcessSample>();
  auto clock = std::make_shared<QElapsedTimer>();
  return walk.pause(kSettleMs)
      .then("rest begins",
            [before, clock] {
              *before = SampleProcesses();
              clock->start();
            })
      .pause(kMeasureMs)
      .then("rest ends", [before, clock, &cost] {
        const ProcessSample after = SampleProcesses();
        cost.cores = CpuSecondsBetween(*before, after) / (double(clock->elapsed()) / 1000.0);
        cost.pssMiB = after.pssMiB;
      });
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
  RestCost title, lesson;
  for (auto _ : state) {
    velora::testing::TempFolder temp;
    driver::DesktopRun run(CopyProgramFolder(*folder, temp.path()), temp.path() / "user");
    driver::Walk walk;
    walk.then("start", [&run] { run.start(); })
        .waitFor("title movie",
                 run.pageHolds("Form4", "Flash1", "document.querySelector('#cmd-open')"));
    MeasureRest(walk, title)
        .then("open", run.click("Form4", "Flash1", "#cmd-open"))
        .waitFor("index page",
                 run.pageHolds("Form3", "WB1", "document.querySelector('a[href=\"ls1\"]')"))
        .then("lesson 1", run.click("Form3", "WB1", "a[href=\"ls1\"]"))
        .waitFor("lesson page",
                 run.pageHolds("Form1", "WB1", "document.querySelector('.letter a')"))
        .waitFor("main window", run.isShown("Form1"));
    MeasureRest(walk, lesson)
        .then("close", run.click("Form1", "F1", "[data-command=\"close\"]"))
        .waitFor("ended", [&run] { return run.ended(); });
    if (!walk.run().empty()) {
      state.SkipWithError("the walk did not finish");
      return;
    }
  }
  state.counters["title_cores"] = title.cores;
  state.counters["lesson_page_cores"] = lesson.cores;
  state.counters["title_MiB"] = title.pssMiB;
  state.counters["lesson_page_MiB"] = lesson.pssMiB;

  // The floor: one page in a bare view, at rest.
  QProcess floor;
  floor.start(VELORA_WEBENGINE_FLOOR,
              {QString::fromStdString((*folder / "m1" / "da.htm").string()), "--stay"});
  if (!floor.waitForReadyRead(60000)) {
    state.SkipWithError("webengine-floor did not show its page");
    return;
  }
  Wait(kSettleMs);
  const int root = int(floor.processId());
  const ProcessSample before = SampleProcesses(root);
  QElapsedTimer clock;
  clock.start();
  Wait(kMeasureMs);
  const ProcessSample after = SampleProcesses(root);
  state.counters["floor_cores"] =
      CpuSecondsBetween(before, after) / (double(clock.elapsed()) / 1000.0);
  state.counters["floor_MiB"] = after.pssMiB;
  floor.kill();
  floor.waitForFinished();
}
BENCHMARK(IdleScreens)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace velora::platform::qt::bench

VELORA_QT_BENCHMARK_MAIN()
