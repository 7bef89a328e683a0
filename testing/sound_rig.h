#pragma once
// The test's ends of the sound server of e2e/with_pulseaudio.sh: a
// microphone that plays a known tone into the microphone FIFO and a speaker
// that hears everything the speaker FIFO gets, both at the pace of real time.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace velora::testing {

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
  // When the first sample of a sound from index from on was played into the
  // FIFO, if one has come: the time it was read, less the samples read with
  // it after it and those still waiting in the FIFO then (the pipe sink
  // keeps the FIFO full, so it writes at the pace of the reads).
  std::optional<std::chrono::steady_clock::time_point> firstSoundSince(size_t from) {
    std::lock_guard lock(mutex_);
    for (const Read& read : reads_) {
      if (read.end <= from) continue;
      for (size_t i = std::max(from, read.begin); i < read.end; ++i)
        if (IsSound(samples_[i])) return read.at;
    }
    return std::nullopt;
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
      const auto now = std::chrono::steady_clock::now();
      int waiting = 0;
      ioctl(fd_, FIONREAD, &waiting);
      std::lock_guard lock(mutex_);
      reads_.push_back(
          {samples_.size(), samples_.size() + size_t(got), size_t(std::max(waiting, 0)), now});
      samples_.insert(samples_.end(), buffer, buffer + got);
      for (ssize_t i = 0; i < got; ++i)
        if (IsSound(buffer[i])) lastSound_ = std::chrono::steady_clock::now();
    }
  }
  // One read: the samples [begin, end) and those left in the FIFO after it.
  struct Read {
    size_t begin, end, waiting;
    std::chrono::steady_clock::time_point at;
  };
  int fd_;
  std::atomic<bool> listening_{true};
  std::mutex mutex_;
  std::vector<unsigned char> samples_;
  std::vector<Read> reads_;
  std::chrono::steady_clock::time_point lastSound_;
  std::thread thread_;
};

}  // namespace velora::testing
