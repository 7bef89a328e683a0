// Click to sound through PulseAudio (the FIFO rig of e2e/with_pulseaudio.sh,
// which make bench starts for it): a word clicked on lesson 1's words page,
// then the page panel's replays of it, then letters of the letter pop-up,
// each from the click to the first of its samples read from the speaker's
// FIFO (letter_worst_ms: the letters'). The rig itself holds a sound back by the FIFO's page of
// samples (about 370 ms at 11025 Hz): paplay of the same file measures that floor, (its mean; it
// varies by a part of that page with the FIFO's fill), and above_floor_ms is the program's own part
// at the worst. Goal: within 150 ms.
#include <QProcess>
#include <algorithm>
#include <cstdlib>

#include "bench/qt/bench_course.h"
#include "bench/qt/qt_bench_main.h"
#include "driver/course_walk.h"
#include "driver/desktop_run.h"
#include "testing/sound_rig.h"
#include "testing/temp_folder.h"

namespace velora::platform::qt::bench {
namespace {

using Clock = std::chrono::steady_clock;
using velora::testing::Speaker;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Appends a sound's gesture and waits for it and its end; latency gets the
// milliseconds from the gesture to the sound (negative when none came).
void Sound(driver::Walk& walk, Speaker& speaker, const std::string& name,
           driver::Walk::Gesture gesture, std::vector<double>& latencies) {
  auto from = std::make_shared<size_t>(0);
  auto clicked = std::make_shared<Clock::time_point>();
  walk.waitFor(name + ": quiet", [&speaker] { return speaker.quietFor(300); })
      .then(name, {gesture.ready,
                   [from, clicked, &speaker, action = gesture.action] {
                     *from = speaker.heard();
                     *clicked = Clock::now();
                     action();
                   }})
      .waitFor(name + ": heard",
               [&speaker, from, clicked, &latencies] {
                 const auto at = speaker.firstSoundSince(*from);
                 if (at) latencies.push_back(MillisecondsBetween(*clicked, *at));
                 return at.has_value();
               })
      .waitFor(name + ": ended", [&speaker] { return speaker.quietFor(300); });
}

void ClickToSound(benchmark::State& state) {
  const char* audio = std::getenv("VELORA_TEST_AUDIO_DIR");
  const auto folder = DemoProgramFolder();
  if (!audio || !folder) {
    state.SkipWithError(!audio ? "no PulseAudio rig (run under e2e/with_pulseaudio.sh)"
                               : "no demo course (make course)");
    return;
  }
  Speaker speaker(std::string(audio) + "/speaker");
  velora::testing::TempFolder temp;
  const auto program = CopyProgramFolder(*folder, temp.path());
  driver::DesktopRun run(program, temp.path() / "user");
  auto has = [&run](const std::string& window, const std::string& control,
                    const QString& selector) {
    return run.pageHolds(window, control, "document.querySelector('" + selector + "')");
  };
  auto panel = [&run](const char* command) {
    return run.click("Form1", "Flash1", QString("[data-command=\"%1\"]").arg(command));
  };
  std::vector<double> plays, floor;
  driver::Walk walk;
  walk.then("start", [&run] { run.start(); })
      .waitFor("title", has("Form4", "Flash1", "#cmd-open"))
      .then("open", run.click("Form4", "Flash1", "#cmd-open"))
      .waitFor("index", has("Form3", "WB1", "a[href=\"ls1\"]"))
      .then("lesson 1", run.click("Form3", "WB1", "a[href=\"ls1\"]"))
      .waitFor("page", has("Form1", "WB1", ".letter a"))
      .then("next", run.click("Form1", "F1", "[data-command=\"left\"]"))
      .waitFor("words", has("Form1", "WB1", "a.write"));
  Sound(walk, speaker, "the word", run.click("Form1", "WB1", "a[href=\"bab\"]"), plays);
  for (int time = 1; time <= 5; ++time)
    Sound(walk, speaker, "replay " + std::to_string(time), panel("lishim"), plays);
  walk.then("letters", run.click("Form1", "F1", "[data-command=\"menu\"]"))
      .waitFor("alphabet", has("Form2", "WB1", "a[href=\"2\"]"));
  std::vector<double> letters;
  for (const char* letter : {"2", "3", "2", "5", "3"})
    Sound(walk, speaker, std::string("letter ") + letter,
          run.click("Form2", "WB1", QString("a[href=\"%1\"]").arg(letter)), letters);
  const QString file = QString::fromStdString((program / "Sounds" / "bab.wav").string());
  for (int time = 1; time <= 5; ++time)
    Sound(walk, speaker, "paplay " + std::to_string(time),
          {[] { return true; }, [file] { QProcess::startDetached("paplay", {file}); }}, floor);
  walk.then("close the pop-up", driver::ClickButton(run, "Form2", "Commd1"));
  const std::string failed = walk.run();
  if (!failed.empty() || plays.size() < 2 || letters.empty()) {
    state.SkipWithError(("no sound at: " + failed).c_str());
    return;
  }
  const double letterWorst = *std::max_element(letters.begin(), letters.end());
  plays.insert(plays.end(), letters.begin(), letters.end());
  for (auto _ : state) state.SetIterationTime(plays.front() / 1000);
  const double replayWorst = *std::max_element(plays.begin() + 1, plays.end());
  double replaySum = 0;
  for (auto play = plays.begin() + 1; play != plays.end(); ++play) replaySum += *play;
  state.counters["first_ms"] = plays.front();
  state.counters["replay_mean_ms"] = replaySum / double(plays.size() - 1);
  state.counters["replay_worst_ms"] = replayWorst;
  state.counters["letter_worst_ms"] = letterWorst;
  double floorSum = 0;
  for (double play : floor) floorSum += play;
  const double floorMean = floor.empty() ? -1 : floorSum / double(floor.size());
  state.counters["paplay_ms"] = floorMean;
  state.counters["above_floor_ms"] =
      floor.empty() ? -1 : std::max(replayWorst, plays.front()) - floorMean;
  state.counters["goal_ms"] = 150;
}
BENCHMARK(ClickToSound)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velora::platform::qt::bench

VELORA_QT_BENCHMARK_MAIN()
