// Idle cost in software rendering (the offscreen platform, or the X server
// it is given): processor time of the program with its web engine processes
// while the title screen, then a lesson page, is shown and nothing happens
// (as cores: processor seconds per second), and their memory at rest. Each
// screen is measured twice: "playing" from 2 s to 8 s after it has come (its
// movies animating), and "rest" over 10 s from 14 s on (the program has had
// no input for longer than the movies' rest time). Beside it, the floor:
// webengine-floor showing one local page (at rest, 3 s to 13 s after it is
// shown) as it comes and again drawing in software as the courseware does
// without a GPU, then its page of one animation (2 s to 8 s).
//
// Rounds interleave a floor and the program, each a process of its own
// started afresh (this one again, for one run of the program alone); each
// counter is the median over the rounds, the memory ratio the median of the
// rounds' ratios, beside its worst. Memory is the distinct resident pages of
// a process and its helpers (resident_pages.h): Pss, printed too, splits
// the libraries' pages with every other program on the machine that maps
// them, so its ratio moves with what else runs.
#include <unistd.h>
#include <QElapsedTimer>

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <map>
#include <optional>
#include <string>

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

// The same, told to draw as the courseware does without a GPU: Qt Quick's
// software scene graph, no OpenGL (on X it would otherwise load llvmpipe;
// told only the latter, it crashes).
QProcessEnvironment SoftwareEnvironment() {
  QProcessEnvironment environment = PlainEnvironment();
  environment.insert("QT_QUICK_BACKEND", "software");
  environment.insert("QT_XCB_GL_INTEGRATION", "none");
  return environment;
}

// webengine-floor with page (a file, or --animated), measured from skipMs
// after it is shown for ms; nullopt when it shows nothing.
std::optional<Cost> MeasureFloor(const QString& page, int skipMs, int ms,
                                 const QProcessEnvironment& environment = PlainEnvironment()) {
  QProcess floor;
  floor.setProcessEnvironment(environment);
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

constexpr int kRounds = 3;
// Set for a run of this program that runs the courseware alone, once.
constexpr char kProgramAlone[] = "VELORA_IDLE_PROGRAM_ALONE";

using Counters = std::map<std::string, double>;

// The courseware in this process: its title screen, then its first lesson
// page, each playing and at rest; nullopt when the walk did not finish.
std::optional<Counters> MeasureProgram(const std::filesystem::path& folder) {
  ScreenCost title, lesson;
  velora::testing::TempFolder temp;
  driver::DesktopRun run(CopyProgramFolder(folder, temp.path()), temp.path() / "user");
  driver::Walk walk;
  MeasureScreen(driver::ToTitleScreen(run, walk), title);
  driver::ToFirstLesson(run, driver::ToLessonIndex(run, walk));
  driver::CloseProgram(run, MeasureScreen(walk, lesson));
  if (!walk.run().empty()) return std::nullopt;
  return Counters{{"title_playing_cores", title.playing.cores},
                  {"title_rest_cores", title.rest.cores},
                  {"lesson_playing_cores", lesson.playing.cores},
                  {"lesson_rest_cores", lesson.rest.cores},
                  {"title_MiB", title.rest.pssMiB},
                  {"lesson_MiB", lesson.rest.pssMiB},
                  {"title_resident_MiB", title.rest.residentMiB},
                  {"lesson_resident_MiB", lesson.rest.residentMiB}};
}

// The courseware measured in a process of its own (this benchmark run
// again, alone): its counters, nullopt when it measured nothing.
std::optional<Counters> MeasureProgramAlone() {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kProgramAlone, "1");
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(QCoreApplication::applicationFilePath(),
                {"--benchmark_filter=IdleScreens", "--benchmark_format=json"});
  if (!program.waitForFinished(300000)) {
    program.kill();
    program.waitForFinished();
    return std::nullopt;
  }
  const QJsonArray runs =
      QJsonDocument::fromJson(program.readAllStandardOutput())["benchmarks"].toArray();
  if (runs.isEmpty() || runs[0]["error_occurred"].toBool()) return std::nullopt;
  Counters counters;
  const QJsonObject run = runs[0].toObject();
  for (auto field = run.begin(); field != run.end(); ++field)
    if (!field.key().startsWith("goal_") &&
        (field.key().endsWith("_cores") || field.key().endsWith("_MiB")))
      counters[field.key().toStdString()] = field->toDouble();
  return counters;
}

void IdleScreens(benchmark::State& state) {
  const auto folder = DemoProgramFolder();
  if (!folder) {
    state.SkipWithError("no demo course (make course)");
    return;
  }
  for (auto _ : state) {
    if (qEnvironmentVariableIsSet(kProgramAlone)) {
      const std::optional<Counters> program = MeasureProgram(*folder);
      if (!program) {
        state.SkipWithError("the walk did not finish");
        return;
      }
      for (const auto& [name, value] : *program) state.counters[name] = value;
      continue;
    }
    std::map<std::string, std::vector<double>> rounds;
    for (int round = 0; round < kRounds; ++round) {
      const QString page = QString::fromStdString((*folder / "m1" / "da.htm").string());
      const std::optional<Cost> floor = MeasureFloor(page, 3000, 10000);
      const std::optional<Cost> software = MeasureFloor(page, 3000, 10000, SoftwareEnvironment());
      const std::optional<Cost> animated = MeasureFloor("--animated", 2000, 6000);
      if (!floor || !software || !animated) {
        state.SkipWithError("webengine-floor did not show its page");
        return;
      }
      const std::optional<Counters> program = MeasureProgramAlone();
      if (!program || !program->count("lesson_resident_MiB")) {
        state.SkipWithError("the program alone measured nothing");
        return;
      }
      for (const auto& [name, value] : *program) rounds[name].push_back(value);
      rounds["floor_cores"].push_back(floor->cores);
      rounds["floor_MiB"].push_back(floor->pssMiB);
      rounds["floor_resident_MiB"].push_back(floor->residentMiB);
      rounds["floor_software_resident_MiB"].push_back(software->residentMiB);
      rounds["floor_animated_cores"].push_back(animated->cores);
      rounds["floor_animated_MiB"].push_back(animated->pssMiB);
      rounds["floor_animated_resident_MiB"].push_back(animated->residentMiB);
      const double pssRatio = program->at("lesson_MiB") / floor->pssMiB;
      rounds["lesson_floor_Pss_ratio"].push_back(pssRatio);
      rounds["lesson_floor_ratio"].push_back(
          floor->residentMiB > 0 ? program->at("lesson_resident_MiB") / floor->residentMiB
                                 : pssRatio);
      if (software->residentMiB > 0)
        rounds["lesson_floor_software_ratio"].push_back(program->at("lesson_resident_MiB") /
                                                        software->residentMiB);
    }
    for (const auto& [name, values] : rounds) state.counters[name] = Median(values);
    const std::vector<double>& ratios = rounds["lesson_floor_ratio"];
    state.counters["lesson_floor_ratio_worst"] = *std::max_element(ratios.begin(), ratios.end());
  }
  // Goals: the title playing under 0.3 cores, the lesson page at rest under
  // 1% of a core and 1.3 times the floor's memory (distinct resident pages;
  // without the page frames, Pss).
  state.counters["goal_title_playing_cores"] = 0.3;
  state.counters["goal_lesson_rest_cores"] = 0.01;
  state.counters["goal_lesson_floor_ratio"] = 1.3;
  state.counters["rounds"] = kRounds;
}
BENCHMARK(IdleScreens)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace velora::platform::qt::bench

VELORA_QT_BENCHMARK_MAIN()
