// The toolbar's "left" (next page) to the next page's document-complete, on
// the demo course in this process with the real WebEngine. Each measured
// turn is followed by an unmeasured "right" back; both wait for the
// toolbar's guard first. Beside it, interleaved, the floor: a bare view of
// the same size loading the same page after the same page before it.
// Goals: the worst turn under 150 ms, the median turn within 1.2 times the
// bare view's median load.
#include <QElapsedTimer>
#include <QWebEngineView>
#include <algorithm>

#include "bench/qt/bench_course.h"
#include "bench/qt/qt_bench_main.h"
#include "driver/course_walk.h"
#include "driver/desktop_run.h"
#include "navigation/main_window.h"
#include "platform/qt/qt_toolkit.h"
#include "testing/temp_folder.h"

namespace velora::platform::qt::bench {
namespace {

// Each load starts once the engine has drawn what came before: a view still
// drawing the page it has just loaded would slow the next load down.
constexpr int kSettleMs = 100;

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
        .pause(kSettleMs)
        .then(command,
              [&form1, &clock, command] {
                clock.start();
                form1.F1.raiseFSCommand(command, "");
              })
        .waitFor("complete", [&] { return completes > before; });
    return walk.run().empty() ? double(completedAt) / 1e9 : -1.0;
  };
  QWebEngineView* shown = QtToolkit::webViewOf(form1.WB1);
  QWebEngineView bare;
  bare.resize(shown->size());
  bare.show();
  // Timed to the load's own signal, as the turn is to its event: the walk
  // that waits for it looks only now and then.
  auto bareLoad = [&bare](const QUrl& url) {
    driver::Walk settle;
    settle.pause(kSettleMs);
    if (!settle.run().empty()) return -1.0;
    QElapsedTimer loading;
    qint64 finishedAt = -1;
    const QMetaObject::Connection done =
        QObject::connect(&bare, &QWebEngineView::loadFinished,
                         [&finishedAt, &loading] { finishedAt = loading.nsecsElapsed(); });
    loading.start();
    bare.load(url);
    driver::Walk walk;
    walk.waitFor("bare load", [&finishedAt] { return finishedAt >= 0; });
    const bool ok = walk.run().empty();
    QObject::disconnect(done);
    return ok ? double(finishedAt) / 1e9 : -1.0;
  };
  // Every page is unpacked into the same working file, so the bare view
  // loads it while it holds the page just turned to, after the page the
  // program showed before it.
  std::vector<double> turns, bareLoads;
  if (bareLoad(shown->url()) < 0) {
    state.SkipWithError("the bare view did not load the page");
    return;
  }
  for (auto _ : state) {
    const double seconds = turn("left");
    const double bareSeconds = seconds < 0 ? -1.0 : bareLoad(shown->url());
    const double back = turn("right");
    if (seconds < 0 || back < 0) {
      state.SkipWithError("a page did not complete");
      return;
    }
    if (bareSeconds < 0 || bareLoad(shown->url()) < 0) {
      state.SkipWithError("the bare view did not load the page");
      return;
    }
    turns.push_back(seconds);
    bareLoads.push_back(bareSeconds);
    state.SetIterationTime(seconds);
  }
  std::sort(turns.begin(), turns.end());
  std::sort(bareLoads.begin(), bareLoads.end());
  state.counters["worst_ms"] = turns.back() * 1000;
  state.counters["goal_ms"] = 150;
  state.counters["median_ms"] = turns[turns.size() / 2] * 1000;
  state.counters["bare_median_ms"] = bareLoads[bareLoads.size() / 2] * 1000;
  state.counters["ratio"] = turns[turns.size() / 2] / bareLoads[bareLoads.size() / 2];
  state.counters["goal_ratio"] = 1.2;
}
BENCHMARK(PageTurn)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velora::platform::qt::bench

VELORA_QT_BENCHMARK_MAIN()
