/*
 * Drives the audio device through command strings, as a program would, and checks both the result
 * codes and what the recorder then holds. Time is a plain variable that moves only when a test
 * assigns it, so lengths and limits come out exact. Commands depend on those before them: a device
 * must be opened before it can be set, recorded, played or closed.
 */
#include "platform/headless/headless_audio.h"

#include <gtest/gtest.h>

namespace velora::platform::headless {
namespace {

class HeadlessAudioTest : public ::testing::Test {
 protected:
  uint32_t send(const std::string& command) {
    std::string reply;
    return device.sendString(command, reply);
  }
  // An ASSERT here leaves only this helper, so the calling test still goes on after a failure.
  void openAndRecord() {
    ASSERT_EQ(send("open new type waveaudio alias mysound"), 0u);
    ASSERT_EQ(send("set mysound time format ms bitspersample 8 samplespersec 11025"), 0u);
    ASSERT_EQ(send("record mysound to 60000"), 0u);
  }

  int64_t now = 0;
  // The lambda reads the fixture's field on every call, so assigning now moves the recorder's
  // clock at once.
  HeadlessAudioDevice device{[this] { return now; }};
};

TEST_F(HeadlessAudioTest, RecordsAsLongAsTheClockRunsUntilStopped) {
  openAndRecord();
  EXPECT_EQ(device.recorder().recordedFormat().bitsPerSample, 8);
  EXPECT_EQ(device.recorder().recordedFormat().samplesPerSecond, 11025);
  now = 2500;
  EXPECT_EQ(send("stop mysound"), 0u);
  // Time after the stop must not count: the length was fixed at 2500 - 0.
  now = 9000;
  EXPECT_EQ(device.recorder().recordedMs(), 2500);
  EXPECT_EQ(send("play mysound from 1 wait"), 0u);
  ASSERT_EQ(device.recorder().playbacks().size(), 1u);
  EXPECT_EQ(device.recorder().playbacks()[0].fromMs, 1);
  // The command names no end, so playback runs to the recorded length.
  EXPECT_EQ(device.recorder().playbacks()[0].toMs, 2500);
  EXPECT_TRUE(device.recorder().playbacks()[0].wait);
}

TEST_F(HeadlessAudioTest, RecordingStopsItselfAtItsLimit) {
  openAndRecord();
  // One millisecond below the limit of 60000 the recording still runs.
  now = 59999;
  EXPECT_TRUE(device.recorder().recording());
  now = 75000;
  // This query is what ends the recording: 75000 ms have elapsed, so the length is cut to 60000
  // and the flag cleared.
  EXPECT_FALSE(device.recorder().recording());
  EXPECT_EQ(device.recorder().recordedMs(), 60000);
  EXPECT_EQ(send("play mysound from 1 wait"), 0u);
  EXPECT_EQ(device.recorder().playbacks().back().toMs, 60000);
}

TEST_F(HeadlessAudioTest, CloseDiscardsTheRecording) {
  openAndRecord();
  now = 1000;
  EXPECT_EQ(send("close mysound"), 0u);
  EXPECT_FALSE(device.isOpen());
  EXPECT_EQ(send("play mysound from 1 wait"), kAudioErrorNotOpen);
  EXPECT_TRUE(device.recorder().playbacks().empty());
}

TEST_F(HeadlessAudioTest, CommandsIgnoreLetterCase) {
  EXPECT_EQ(send("OPEN New Type WaveAudio Alias MySound"), 0u);
  EXPECT_EQ(send("Record mysound TO 100"), 0u);
  EXPECT_EQ(send("CLOSE MYSOUND"), 0u);
}

TEST_F(HeadlessAudioTest, ErrorsHaveCodesAndTexts) {
  struct Case {
    const char* command;
    uint32_t error;
  };
  const Case cases[] = {
      {"close mysound", kAudioErrorNotOpen},  // nothing open
      {"stop mysound", kAudioErrorNotOpen},
      {"play mysound from 1 wait", kAudioErrorNotOpen},
      {"open new type cdaudio alias x", kAudioErrorUnknownKeyword},
      {"jump mysound", kAudioErrorUnknownCommand},
      {"", kAudioErrorUnknownCommand},
  };
  // None of these commands opens the device, so the cases don't affect one another.
  for (const auto& c : cases) {
    EXPECT_EQ(send(c.command), c.error) << c.command;
    EXPECT_FALSE(device.errorString(c.error).empty());
  }
  // From here the alias stays open, so the errors below come from the commands' own words or from
  // the empty recording.
  ASSERT_EQ(send("open new type waveaudio alias mysound"), 0u);
  EXPECT_EQ(send("open new type waveaudio alias mysound"), kAudioErrorAliasInUse);
  EXPECT_EQ(send("set mysound bitspersample eight"), kAudioErrorBadNumber);
  EXPECT_EQ(send("set mysound loudness 3"), kAudioErrorUnknownKeyword);
  EXPECT_EQ(send("record mysound to"), kAudioErrorBadNumber);
  EXPECT_EQ(send("play mysound from 1 wait"), kAudioErrorOutOfRange);  // nothing recorded
  EXPECT_EQ(send("record other to 10"), kAudioErrorNotOpen);
}

TEST_F(HeadlessAudioTest, MissingDeviceAndMicrophoneFail) {
  // Availability matters at the open and the microphone only at the record, which is why the
  // second open succeeds with the input switched off.
  device.recorder().setAvailable(false);
  EXPECT_EQ(send("open new type waveaudio alias mysound"), kAudioErrorHardware);
  device.recorder().setAvailable(true);
  device.recorder().setInputWorks(false);
  EXPECT_EQ(send("open new type waveaudio alias mysound"), 0u);
  EXPECT_EQ(send("record mysound to 60000"), kAudioErrorNoInput);
  EXPECT_NE(device.errorString(kAudioErrorNoInput), device.errorString(kAudioErrorHardware));
}

TEST_F(HeadlessAudioTest, EverySentCommandIsKept) {
  send("open new type waveaudio alias mysound");
  send("close mysound");
  // The alias is already closed, so this one fails, yet it must still be logged.
  send("close mysound");
  ASSERT_EQ(device.sent().size(), 3u);
  EXPECT_EQ(device.sent()[2].command, "close mysound");
  EXPECT_EQ(device.sent()[2].result, kAudioErrorNotOpen);
}

TEST_F(HeadlessAudioTest, AFailureIsForTheNextCommandOfItsVerbOnly) {
  // Planned before the open, this failure must outlast it, since failures are looked up by verb.
  device.failNext("record", kAudioErrorNoInput);
  ASSERT_EQ(send("open new type waveaudio alias mysound"), 0u);
  EXPECT_EQ(send("RECORD mysound to 60000"), kAudioErrorNoInput);
  EXPECT_FALSE(device.recorder().recording());
  // The planned failure was spent on the previous record, so this one reaches the recorder.
  EXPECT_EQ(send("record mysound to 60000"), 0u);
  EXPECT_TRUE(device.recorder().recording());
  device.failNext("open", kAudioErrorHardware);
  EXPECT_EQ(send("close mysound"), 0u);
  EXPECT_EQ(send("open new type waveaudio alias mysound"), kAudioErrorHardware);
  EXPECT_FALSE(device.isOpen());
  const auto& sent = device.sent();
  ASSERT_EQ(sent.size(), 5u);
  // The log keeps the spelling as sent; only the lookup uses lower case.
  EXPECT_EQ(sent[1].command, "RECORD mysound to 60000");
  EXPECT_EQ(sent[1].result, kAudioErrorNoInput);
  // Entries 3 and 4 are the close and the failed open; order numbers must rise even across a
  // planned failure.
  EXPECT_LT(sent[3].order, sent[4].order);
}

}  // namespace
}  // namespace velora::platform::headless
