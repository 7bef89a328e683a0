// A long session (make soak): page turns, word clicks, letter pop-ups and
// speaking windows over and over, about 2,000 actions (VELORA_SOAK_ACTIONS
// sets another number). The memory of the program with its web engine
// processes (Pss) is sampled after each round; the figure is its slope in MiB
// per 100 actions after the first fifth (the warm-up), with the first and
// last samples, and the processes and open files at the start and the end.
#include <dirent.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/qt/bench_course.h"
#include "bench/qt/qt_bench_main.h"
#include "driver/course_walk.h"
#include "testing/temp_folder.h"

namespace velora::platform::qt::bench {
namespace {

// The directory stream opened here has a descriptor of its own that is listed too, so a count is
// one higher than the files otherwise open. The start and end figures both carry it, so their
// difference is unaffected.
int OpenFiles() {
  int count = 0;
  if (DIR* fds = opendir("/proc/self/fd")) {
    while (readdir(fds)) ++count;
    closedir(fds);
  }
  return count - 2;  // . and ..
}

// One point of the memory curve: the actions done when a round ends, and the Pss read at that
// moment.
struct Sample {
  double actions;
  double pssMiB;
};

// Least-squares slope of PSS over actions.
double Slope(const std::vector<Sample>& samples) {
  // One point has no slope, and returning here also keeps the means from dividing by zero.
  if (samples.size() < 2) return 0;
  double meanX = 0, meanY = 0;
  for (const Sample& s : samples) meanX += s.actions, meanY += s.pssMiB;
  meanX /= double(samples.size());
  meanY /= double(samples.size());
  double covariance = 0, variance = 0;
  for (const Sample& s : samples) {
    covariance += (s.actions - meanX) * (s.pssMiB - meanY);
    variance += (s.actions - meanX) * (s.actions - meanX);
  }
  // For (7, 100), (14, 101), (21, 102) the covariance sum is 14 and the variance sum 98, giving
  // 1/7 MiB per action, or 14.3 per 100. Equal x values would leave the variance at 0.
  return variance > 0 ? covariance / variance : 0;
}

void Soak(benchmark::State& state) {
  const auto folder = DemoProgramFolder();
  if (!folder) {
    state.SkipWithError("no demo course (make course)");
    return;
  }
  const char* asked = std::getenv("VELORA_SOAK_ACTIONS");
  // Text that is not a number reads as 0 and is raised to 7, so at least one full round runs.
  const int wanted = asked ? std::max(7, std::atoi(asked)) : 2000;
  constexpr int kActionsPerRound = 7;
  std::vector<Sample> samples;
  size_t processesAtStart = 0, processesAtEnd = 0;
  int filesAtStart = 0, filesAtEnd = 0;
  for (auto _ : state) {
    velora::testing::TempFolder temp;
    driver::DesktopRun run(CopyProgramFolder(*folder, temp.path()), temp.path() / "user");
    // The selector lands inside single quotes in the script, so selectors passed here may use only
    // double quotes.
    auto page = [&run](const char* selector) {
      return run.pageHolds("Form1", "WB1", QString("document.querySelector('%1')").arg(selector));
    };
    auto toolbar = [&run](const char* command) {
      return run.click("Form1", "F1", QString("[data-command=\"%1\"]").arg(command));
    };
    // Steps are only queued until run() below, and their lambdas refer to the locals above, which
    // must outlive the walk.
    driver::Walk walk;
    driver::ToFirstLesson(run, driver::ToLessonIndex(run, driver::ToTitleScreen(run, walk)))
        .pause(600);
    driver::ToWordsPage(run, walk).then("start counts", [&] {
      processesAtStart = DescendantProcesses().size();
      filesAtStart = OpenFiles();
    });
    // Whole rounds only: 2000 wanted gives 286 rounds and 2002 actions. The steps run after this
    // loop has ended, so the sample step captures its count by value.
    for (int done = 0; done < wanted; done += kActionsPerRound) {
      const int after = done + kActionsPerRound;
      driver::WriteWord(run, walk, "a.write")
          .then("speaking", run.click("Form1", "Flash1", "[data-command=\"new\"]"))
          .waitFor("speaking window", run.isShown("frmNew"))
          .then("close speaking", run.click("frmNew", "ShockwaveFlash1", "[data-command=\"clo\"]"))
          .waitFor("speaking closed", [&run] { return !run.shown("frmNew"); })
          .pause(600)
          .then("next page", toolbar("left"))
          .waitFor("cards page", page("a[href=\"+e1a\"]"))
          .pause(600)
          .then("letters", toolbar("menu"))
          .waitFor("letter pop-up", run.isShown("Form2"))
          .waitFor("alphabet",
                   run.pageHolds("Form2", "WB1", "document.querySelector('a[href=\"2\"]')"))
          .then("close letters", driver::ClickButton(run, "Form2", "Commd1"))
          .waitFor("letters closed", [&run] { return !run.shown("Form2"); })
          .pause(600)
          .then("previous page", toolbar("right"))
          .waitFor("words again", page("a.write"))
          .then("sample", [&samples, after] {
            samples.push_back({double(after), SampleProcesses().pssMiB});
          });
    }
    // Counted before the window closes, while the session is still up, to compare with the start
    // counts.
    walk.then("end counts",
              [&] {
                processesAtEnd = DescendantProcesses().size();
                filesAtEnd = OpenFiles();
              })
        .pause(600)
        .then("close", toolbar("close"))
        .waitFor("ended", [&run] { return run.ended(); });
    const std::string stopped = walk.run();
    if (!stopped.empty()) {
      state.SkipWithError(("the soak stopped at " + stopped).c_str());
      return;
    }
  }
  if (samples.empty()) return;
  // Of 286 samples the first 57 are dropped and 229 fitted; with fewer than five, none is dropped.
  const std::vector<Sample> warm(samples.begin() + long(samples.size() / 5), samples.end());
  state.counters["actions"] = samples.back().actions;
  state.counters["first_MiB"] = samples.front().pssMiB;
  state.counters["last_MiB"] = samples.back().pssMiB;
  state.counters["MiB_per_100"] = Slope(warm) * 100;
  state.counters["processes"] = double(processesAtStart);
  state.counters["processes_end"] = double(processesAtEnd);
  state.counters["files"] = filesAtStart;
  state.counters["files_end"] = filesAtEnd;
}
// One iteration is the whole session. A second would append to the same samples with actions
// starting again at 7, which would spoil the slope.
BENCHMARK(Soak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace velora::platform::qt::bench

VELORA_QT_BENCHMARK_MAIN()
