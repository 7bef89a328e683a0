#pragma once
// The headless voice recorder: the shared command interpreter over a virtual
// recording timed by a clock (the headless toolkit's). A recording is as long
// as the clock ran between "record" and "stop" (or its limit); playing it
// records which part was played and returns at once, without moving the clock.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/formats/audio_command_interpreter.h"
#include "platform/headless/headless_services.h"

namespace velora::platform::headless {

class VirtualRecorder : public AudioRecorder {
 public:
  struct Playback {
    int fromMs = 0;
    int toMs = 0;
    bool wait = false;
  };

  explicit VirtualRecorder(std::function<int64_t()> clock) : clock_(std::move(clock)) {}

  bool available() override { return available_; }
  bool startRecording(const AudioFormat& format, int maxMs) override;
  void stopRecording() override;
  int recordedMs() override;
  void play(int fromMs, int toMs, bool wait) override;
  void discard() override;

  // Test knobs: no device at all (open fails), or no microphone (record fails).
  void setAvailable(bool available) { available_ = available; }
  void setInputWorks(bool works) { inputWorks_ = works; }

  bool recording();
  const AudioFormat& recordedFormat() const { return format_; }
  const std::vector<Playback>& playbacks() const { return playbacks_; }

 private:
  std::function<int64_t()> clock_;
  bool available_ = true;
  bool inputWorks_ = true;
  bool recording_ = false;
  int64_t startedAt_ = 0;
  int limitMs_ = 0;
  int lengthMs_ = 0;
  AudioFormat format_;
  std::vector<Playback> playbacks_;
};

// The audio device of headless runs: every command string sent, and its result.
class HeadlessAudioDevice : public AudioDevice {
 public:
  struct Sent {
    std::string command;
    uint32_t result = 0;
    uint64_t order = NextEventOrder();
  };

  explicit HeadlessAudioDevice(std::function<int64_t()> clock)
      : recorder_(std::move(clock)), interpreter_(recorder_) {}

  uint32_t sendString(const std::string& command, std::string& reply) override;
  std::string errorString(uint32_t code) override { return interpreter_.errorString(code); }

  // The next command whose first word is verb ("open", "record", "play")
  // fails with code and does nothing else.
  void failNext(const std::string& verb, uint32_t code) { failures_[verb] = code; }

  VirtualRecorder& recorder() { return recorder_; }
  bool isOpen() const { return interpreter_.isOpen(); }
  const std::vector<Sent>& sent() const { return sent_; }

 private:
  VirtualRecorder recorder_;
  AudioCommandInterpreter interpreter_;
  std::vector<Sent> sent_;
  std::map<std::string, uint32_t> failures_;
};

}  // namespace velora::platform::headless
