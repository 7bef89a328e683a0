#pragma once
// The voice recorder on the sound card: QAudioSource captures into memory,
// QAudioSink plays a part of it back. A played part with wait returns once it
// has been heard (or after its length and a margin, should the device stall);
// meanwhile timers and painting go on, but no user input is taken.
#include <QAudioFormat>
#include <QByteArray>
#include <QIODevice>
#include <memory>

#include "platform/formats/audio_command_interpreter.h"

class QAudioSink;
class QAudioSource;
class QBuffer;

namespace velora::platform::qt {

class QtAudioRecorder : public AudioRecorder {
 public:
  QtAudioRecorder();
  ~QtAudioRecorder() override;

  bool available() override;
  bool startRecording(const AudioFormat& format, int maxMs) override;
  void stopRecording() override;
  int recordedMs() override;
  void play(int fromMs, int toMs, bool wait) override;
  void discard() override;

 private:
  void takeInput();
  void keep(const QByteArray& data);
  void stopPlayback();
  qsizetype bytesFor(int ms) const;
  int msFor(qsizetype bytes) const;

  QAudioFormat format_;
  QByteArray recording_;
  qsizetype limitBytes_ = 0;
  std::unique_ptr<QAudioSource> source_;
  QIODevice* input_ = nullptr;
  std::unique_ptr<QAudioSink> sink_;
  std::unique_ptr<QBuffer> played_;
};

}  // namespace velora::platform::qt
