// End to end with sound: the speaking window records the learner from the
// microphone and plays the recording back to the speaker, on a PulseAudio
// daemon whose microphone and speaker are FIFOs of the test
// (with_pulseaudio.sh).
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "e2e/course_run.h"

namespace velora::platform::qt {
namespace {

using driver::Walk;

constexpr int kRate = 11025;
constexpr unsigned char kLow = 0x30, kHigh = 0xD0;

// A square wave of about 500 Hz between kLow and kHigh.
unsigned char ToneSample(size_t index) { return (index / 11) % 2 ? kHigh : kLow; }

bool IsTone(unsigned char sample) {
  return std::abs(sample - kLow) <= 3 || std::abs(sample - kHigh) <= 3;
}

// Feeds the microphone FIFO with the tone at the pace of real time.
class Microphone {
 public:
  explicit Microphone(const std::string& fifo) : fd_(open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) {}
  ~Microphone() {
    stop();
    if (fd_ >= 0) close(fd_);
  }
  bool ready() const { return fd_ >= 0; }
  void start() {
    feeding_ = true;
    thread_ = std::thread([this] {
      size_t at = 0;
      unsigned char chunk[kRate / 50];
      while (feeding_) {
        for (unsigned char& sample : chunk) sample = ToneSample(at++);
        if (write(fd_, chunk, sizeof chunk) < 0) {}
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  void stop() {
    feeding_ = false;
    if (thread_.joinable()) thread_.join();
  }

 private:
  int fd_;
  std::atomic<bool> feeding_{false};
  std::thread thread_;
};

// Reads everything the speaker FIFO gets, at the pace of real time (a pipe
// sink plays as fast as its reader takes).
class Speaker {
 public:
  explicit Speaker(const std::string& fifo) : fd_(open(fifo.c_str(), O_RDONLY | O_NONBLOCK)) {
    if (fd_ >= 0) thread_ = std::thread([this] { listen(); });
  }
  ~Speaker() {
    listening_ = false;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) close(fd_);
  }
  bool ready() const { return fd_ >= 0; }
  size_t heard() {
    std::lock_guard lock(mutex_);
    return samples_.size();
  }
  // Samples of the tone among those heard from index from on.
  size_t toneSince(size_t from) {
    std::lock_guard lock(mutex_);
    size_t count = 0;
    for (size_t i = from; i < samples_.size(); ++i) count += IsTone(samples_[i]) ? 1 : 0;
    return count;
  }

 private:
  void listen() {
    unsigned char buffer[kRate / 50];
    while (listening_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got <= 0) continue;
      std::lock_guard lock(mutex_);
      samples_.insert(samples_.end(), buffer, buffer + got);
    }
  }
  int fd_;
  std::atomic<bool> listening_{true};
  std::mutex mutex_;
  std::vector<unsigned char> samples_;
  std::thread thread_;
};

class SpeakingAudioTest : public CourseRunTest {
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

  std::unique_ptr<Microphone> microphone;
  std::unique_ptr<Speaker> speaker;
};

TEST_F(SpeakingAudioTest, WhatTheMicrophoneHeardIsPlayedBackToTheSpeaker) {
  size_t beforePlayback = 0;
  Walk walk;
  toWords(walk)
      .then("a word", run->click("Form1", "WB1", "a[href=\"bab\"]"))
      .waitFor("word", [this] { return !run->app().state.CurrentWritingText.empty(); })
      .then("open", panel("new"))
      .waitFor("assistant", run->pageHolds("frmNew", "ShockwaveFlash1", "document.querySelector('[data-command=\"rec\"]')"))
      .then("speak", [this] { microphone->start(); })
      .then("rec", assistant("rec"))
      .waitFor("a second recorded", [this] { return run->desktop().recorder().recordedMs() >= 1000; })
      .then("urec", assistant("urec"))
      .then("silence", [&] {
        microphone->stop();
        beforePlayback = speaker->heard();
      })
      .then("lisme", assistant("lisme"))
      .waitFor("heard back", [&] { return speaker->toneSince(beforePlayback) >= size_t(kRate / 2); });
  ASSERT_EQ(walk.run(), "");
  // Nothing of the tone reached the speaker before the playback.
  EXPECT_LT(speaker->toneSince(0) - speaker->toneSince(beforePlayback), size_t(kRate / 20));
}

}  // namespace
}  // namespace velora::platform::qt
