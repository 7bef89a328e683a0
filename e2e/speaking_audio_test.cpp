// End to end with sound: the speaking window records the learner from the
// microphone and plays the recording back to the speaker, on a PulseAudio
// daemon whose microphone and speaker are FIFOs of the test
// (with_pulseaudio.sh).
#include "e2e/sound_run.h"

namespace velora::platform::qt {
namespace {

using SpeakingAudioTest = SoundRunTest;

TEST_F(SpeakingAudioTest, WhatTheMicrophoneHeardIsPlayedBackToTheSpeaker) {
  size_t beforePlayback = 0;
  Walk walk;
  toSpeakingWindow(walk)
      .waitFor("assistant", run->pageHolds("frmNew", "ShockwaveFlash1",
                                           "document.querySelector('[data-command=\"rec\"]')"))
      .then("speak", [this] { microphone->start(); })
      .then("rec", assistant("rec"))
      .waitFor("a second recorded",
               [this] { return run->desktop().recorder().recordedMs() >= 1000; })
      .then("urec", assistant("urec"))
      .then("silence",
            [&] {
              microphone->stop();
              beforePlayback = speaker->heard();
            })
      .then("lisme", assistant("lisme"))
      .waitFor("heard back",
               [&] { return speaker->toneSince(beforePlayback) >= size_t(kRate / 2); });
  ASSERT_EQ(walk.run(), "");
  // Nothing of the tone reached the speaker before the playback.
  EXPECT_LT(speaker->toneSince(0) - speaker->toneSince(beforePlayback), size_t(kRate / 20));
}

}  // namespace
}  // namespace velora::platform::qt
