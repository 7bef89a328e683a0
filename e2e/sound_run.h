#pragma once
// End-to-end runs with sound: the fixture that has the test's microphone and
// speaker on the sound server of with_pulseaudio.sh.
#include <memory>
#include <string>

#include "e2e/course_run.h"
#include "testing/sound_rig.h"

namespace velora::platform::qt {

using driver::Walk;
using velora::testing::kRate;
using velora::testing::Microphone;
using velora::testing::Speaker;

// The end-to-end fixture with the test's microphone and speaker; skipped
// when the sound server could not be had.
class SoundRunTest : public CourseRunTest {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("VELORA_TEST_AUDIO_DIR");
    if (!dir) GTEST_SKIP() << "no PulseAudio daemon could be started for this test";
    microphone = std::make_unique<Microphone>(std::string(dir) + "/microphone");
    speaker = std::make_unique<Speaker>(std::string(dir) + "/speaker");
    if (!microphone->ready() || !speaker->ready()) GTEST_SKIP() << "the daemon's FIFOs are missing";
    CourseRunTest::SetUp();
  }
  Walk::Gesture assistant(const std::string& command) {
    return run->click("frmNew", "ShockwaveFlash1",
                      QString("[data-command=\"%1\"]").arg(QString::fromStdString(command)));
  }

  // The gesture, then waits until a sound has been heard from then on and
  // has ended.
  Walk& sounds(Walk& walk, const std::string& name, Walk::Gesture gesture) {
    auto from = std::make_shared<size_t>(0);
    return walk.then(name + ": listen", [this, from] { *from = speaker->heard(); })
        .then(name, std::move(gesture))
        .waitFor(name + ": heard",
                 [this, from] { return speaker->soundSince(*from) >= kRate / 10; })
        .waitFor(name + ": ended", [this] { return speaker->quietFor(300); });
  }

  std::unique_ptr<Microphone> microphone;
  std::unique_ptr<Speaker> speaker;
};

}  // namespace velora::platform::qt
