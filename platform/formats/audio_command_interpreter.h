#pragma once
// The command strings of the voice recorder, interpreted over a recorder back
// end. Both toolkits share this interpreter; each brings its own recorder
// (headless: a virtual recording on the test clock; desktop: the sound card).
//
// Commands understood (words separated by blanks, letter case ignored):
//   open new type waveaudio alias NAME
//   set NAME time format ms | bitspersample N | samplespersec N | channels N ...
//   record NAME [to MS]
//   stop NAME
//   play NAME [from MS] [to MS] [wait]
//   close NAME
// One device is open at a time; what it records lives in memory only and is
// discarded by close. Every result is 0 (success) or one of the error codes
// below, whose texts errorString gives.
#include <cstdint>
#include <string>

#include "platform/services.h"

namespace velora::platform {

inline constexpr uint32_t kAudioErrorUnknownKeyword = 259;
inline constexpr uint32_t kAudioErrorUnknownCommand = 261;
inline constexpr uint32_t kAudioErrorHardware = 262;
inline constexpr uint32_t kAudioErrorNotOpen = 263;
inline constexpr uint32_t kAudioErrorBadNumber = 274;
inline constexpr uint32_t kAudioErrorOutOfRange = 282;
inline constexpr uint32_t kAudioErrorAliasInUse = 289;
inline constexpr uint32_t kAudioErrorNoInput = 322;

struct AudioFormat {
  int bitsPerSample = 8;
  int samplesPerSecond = 11025;
  int channels = 1;
};

// What the interpreter drives. Times are milliseconds of the recording.
class AudioRecorder {
 public:
  // The limit of a "record" without "to": until stopped.
  static constexpr int kUnlimitedMs = 0x7FFFFFFF;

  virtual ~AudioRecorder() = default;
  // Whether there is a recording device at all (open fails without one).
  virtual bool available() = 0;
  // Starts capturing into a fresh memory buffer; capture stops by itself once
  // maxMs are recorded. False when the input cannot be started.
  virtual bool startRecording(const AudioFormat& format, int maxMs) = 0;
  virtual void stopRecording() = 0;
  // Length of what has been captured so far.
  virtual int recordedMs() = 0;
  // Plays [fromMs, toMs) of the recording; with wait, returns once it ended.
  virtual void play(int fromMs, int toMs, bool wait) = 0;
  virtual void discard() = 0;
};

class AudioCommandInterpreter : public AudioDevice {
 public:
  explicit AudioCommandInterpreter(AudioRecorder& recorder) : recorder_(recorder) {}

  uint32_t sendString(const std::string& command, std::string& reply) override;
  std::string errorString(uint32_t code) override;

  bool isOpen() const { return !alias_.empty(); }
  const AudioFormat& format() const { return format_; }

 private:
  AudioRecorder& recorder_;
  std::string alias_;  // lower case; empty: no device open
  AudioFormat format_;
};

}  // namespace velora::platform
