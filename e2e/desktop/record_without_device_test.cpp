// End to end on a sound server of the test's own (with_pulseaudio.sh) that
// has no microphone, under a real window manager on a screen larger than the
// design's (with_window_manager.sh): every click of the assistant's Record
// says at once, in a box at the stage's scale, that there is no recording
// device (or, with no sound device at all, that the device has a problem),
// and nothing is recorded. One server state a run (see CMakeLists.txt).
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "e2e/course_run.h"
#include "platform/formats/audio_command_interpreter.h"
#include "platform/qt/qt_toolkit.h"
#include "platform/qt/stage.h"

namespace velora::platform::qt {
namespace {

struct Server {
  const char* name;
  std::vector<QStringList> changes;  // pactl commands that make it
  uint32_t error;                    // the audio system's error for Record
};

void PrintTo(const Server& server, std::ostream* out) { *out << server.name; }

// The box the learner sees.
struct Box {
  QString title, text;
  double pointSize = 0;
};

class RecordWithoutDeviceTest : public CourseRunTest, public ::testing::WithParamInterface<Server> {
 protected:
  void SetUp() override {
    if (!std::getenv("VELORA_TEST_AUDIO_DIR"))
      GTEST_SKIP() << "no PulseAudio daemon could be started for this test";
    for (const QStringList& change : GetParam().changes)
      ASSERT_EQ(QProcess::execute("pactl", change), 0) << change.join(' ').toStdString();
    CourseRunTest::SetUp();
  }

  // The visible message box, read and closed by OK.
  static Walk::Check boxClosed(std::vector<Box>& boxes) {
    return [&boxes] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
          boxes.push_back({box->windowTitle(), box->text(), box->font().pointSizeF()});
          box->accept();
          return true;
        }
      return false;
    };
  }
};

TEST_P(RecordWithoutDeviceTest, EveryRecordSaysThereIsNoRecordingDeviceInABoxAtTheStagesScale) {
  constexpr int kClicks = 3;
  std::vector<Box> boxes;
  std::vector<std::chrono::steady_clock::time_point> clicked, boxed;
  Walk walk;
  toSpeakingWindow(walk).waitFor(
      "assistant", run->pageHolds("frmNew", "ShockwaveFlash1",
                                  "document.querySelector('[data-command=\"rec\"]')"));
  const Walk::Gesture record = run->click("frmNew", "ShockwaveFlash1", "[data-command=\"rec\"]");
  for (int time = 1; time <= kClicks; ++time)
    walk.then("record " + std::to_string(time),
              {record.ready,
               [&clicked, action = record.action] {
                 clicked.push_back(std::chrono::steady_clock::now());
                 action();
               }})
        .waitFor("box " + std::to_string(time), [&, check = boxClosed(boxes)] {
          if (!check()) return false;
          boxed.push_back(std::chrono::steady_clock::now());
          return true;
        });
  ASSERT_EQ(walk.run(), "");
  ASSERT_EQ(boxes.size(), size_t(kClicks));
  const std::string said = run->app().platform.audio.errorString(GetParam().error);
  const double scale = run->desktop().toolkit().stage().scale();
  for (int time = 0; time < kClicks; ++time) {
    EXPECT_EQ(boxes[size_t(time)].title.toStdString(), "Error") << time + 1;
    EXPECT_EQ(boxes[size_t(time)].text.toStdString(), said) << time + 1;
    EXPECT_DOUBLE_EQ(boxes[size_t(time)].pointSize, QApplication::font().pointSizeF() * scale)
        << time + 1;
    std::cout << "record " << time + 1 << ": the box "
              << std::chrono::duration<double, std::milli>(boxed[size_t(time)] -
                                                           clicked[size_t(time)])
                     .count()
              << " ms after the click\n";
  }
  EXPECT_GT(scale, 1.5);  // the screens given are larger than the design's
  EXPECT_EQ(run->desktop().recorder().recordedMs(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, RecordWithoutDeviceTest,
    ::testing::Values(
        // The microphone is there, but the default source is what the speaker plays.
        Server{"DefaultSourceAMonitor",
               {{"set-default-source", "speaker.monitor"}},
               platform::kAudioErrorNoInput},
        // PulseAudio makes the speaker's monitor the default source.
        Server{"MicrophoneUnplugged",
               {{"unload-module", "module-pipe-source"}},
               platform::kAudioErrorNoInput},
        Server{"NoSoundDeviceAtAll",
               {{"unload-module", "module-pipe-source"}, {"unload-module", "module-pipe-sink"}},
               platform::kAudioErrorHardware}),
    [](const auto& server) { return std::string(server.param.name); });

}  // namespace
}  // namespace velora::platform::qt
