/*
 * Times a pretend recording by an injected clock, while command strings pass through an
 * interpreter that drives the recorder. No timer ends a recording: recordedMs() works out the
 * length and the stop at the limit when asked, so the other queries call it first. Each command is
 * logged with its result, even one failed on purpose.
 */
#include "platform/headless/headless_audio.h"

#include "common/path_helpers.h"

namespace velora::platform::headless {

bool VirtualRecorder::startRecording(const AudioFormat& format, int maxMs) {
  if (!inputWorks_) return false;
  format_ = format;
  recording_ = true;
  startedAt_ = clock_();
  limitMs_ = maxMs;
  lengthMs_ = 0;
  return true;
}

bool VirtualRecorder::recording() {
  recordedMs();
  return recording_;
}

int VirtualRecorder::recordedMs() {
  if (recording_) {
    int64_t elapsed = clock_() - startedAt_;
    lengthMs_ = static_cast<int>(std::min<int64_t>(elapsed, limitMs_));
    if (elapsed >= limitMs_) recording_ = false;  // stopped by itself at its limit
  }
  return lengthMs_;
}

void VirtualRecorder::stopRecording() {
  // Measured while recording_ is still set; clearing it first would leave the length stale.
  recordedMs();
  recording_ = false;
}

void VirtualRecorder::play(int fromMs, int toMs, bool wait) {
  playbacks_.push_back({fromMs, toMs, wait});
}

void VirtualRecorder::discard() {
  recording_ = false;
  lengthMs_ = 0;
}

uint32_t HeadlessAudioDevice::sendString(const std::string& command, std::string& reply) {
  const std::string verb = LowerCase(command.substr(0, command.find(' ')));
  uint32_t result = 0;
  if (auto failure = failures_.find(verb); failure != failures_.end()) {
    result = failure->second;
    // Used up by one match.
    failures_.erase(failure);
    reply.clear();
  } else {
    result = interpreter_.sendString(command, reply);
  }
  sent_.push_back({command, result});
  return result;
}

}  // namespace velora::platform::headless
