#pragma once
// End-to-end runs with sound: the test's ends of the sound server of
// with_pulseaudio.sh (a microphone that plays a known tone into the
// microphone FIFO, a speaker that hears everything the speaker FIFO gets,
// both at the pace of real time) and the fixture that has them.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "e2e/course_run.h"

namespace velora::platform::qt {

using driver::Walk;

constexpr int kRate = 11025;
constexpr unsigned char kLow = 0x30, kHigh = 0xD0;

// A square wave of about 500 Hz between kLow and kHigh.
inline unsigned char ToneSample(size_t index) { return (index / 11) % 2 ? kHigh : kLow; }

inline bool IsTone(unsigned char sample) {
  return std::abs(sample - kLow) <= 3 || std::abs(sample - kHigh) <= 3;
}

// A sample away from silence by more than dither.
inline bool IsSound(unsigned char sample) { return std::abs(sample - 0x80) > 6; }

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
        if (write(fd_, chunk, sizeof chunk) < 0) {
        }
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
// sink plays as fast as its reader takes). The FIFO is shrunk to one page
// first: a full pipe of 64 KiB would hold six seconds of silence ahead of
// every sound, late enough for the media player's stream to drop its sound.
class Speaker {
 public:
  explicit Speaker(const std::string& fifo) : fd_(open(fifo.c_str(), O_RDONLY | O_NONBLOCK)) {
    if (fd_ < 0) return;
    unsigned char drain[1 << 16];
    for (int attempt = 0; attempt < 100; ++attempt) {
      while (read(fd_, drain, sizeof drain) > 0) {
      }
      if (fcntl(fd_, F_SETPIPE_SZ, 4096) >= 0) break;
    }
    thread_ = std::thread([this] { listen(); });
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
  // Samples of a sound (away from the silence of 0x80) heard from index
  // from on.
  size_t soundSince(size_t from) {
    std::lock_guard lock(mutex_);
    size_t count = 0;
    for (size_t i = from; i < samples_.size(); ++i) count += IsSound(samples_[i]) ? 1 : 0;
    return count;
  }
  // True when no sound has come for ms (an idle sink sends nothing at all).
  bool quietFor(int ms) {
    std::lock_guard lock(mutex_);
    return std::chrono::steady_clock::now() - lastSound_ >= std::chrono::milliseconds(ms);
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
      for (ssize_t i = 0; i < got; ++i)
        if (IsSound(buffer[i])) lastSound_ = std::chrono::steady_clock::now();
    }
  }
  int fd_;
  std::atomic<bool> listening_{true};
  std::mutex mutex_;
  std::vector<unsigned char> samples_;
  std::chrono::steady_clock::time_point lastSound_;
  std::thread thread_;
};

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
