#pragma once
// Plays the samples of a PCM sound through a stream of its own, written to the
// sound server at once (as paplay does), so the sound starts with the server's
// own latency; the stream is let go once the sound has played. Each play
// stops the one before.
#include <QAudioSink>
#include <QByteArray>
#include <QTimer>
#include <memory>

#include "platform/formats/wav_file.h"

namespace velora::platform::qt {

class QtPcmPlayer {
 public:
  QtPcmPlayer();
  ~QtPcmPlayer();
  QtPcmPlayer(const QtPcmPlayer&) = delete;
  QtPcmPlayer& operator=(const QtPcmPlayer&) = delete;

  void play(const PcmSound& sound);
  void stop();

 private:
  void feed();

  // A sink's destructor runs the event loop (Qt's PulseAudio sink does), which
  // would run the program's timers inside stop() or amid its shut-down; a
  // stopped sink is deleted from the event loop instead.
  struct DeleteLater {
    void operator()(QAudioSink* sink) const { sink->deleteLater(); }
  };
  std::unique_ptr<QAudioSink, DeleteLater> sink_;
  QIODevice* stream_ = nullptr;
  QByteArray samples_;
  qsizetype written_ = 0;
  int lengthMs_ = 0;
  QTimer feeder_;   // writes the rest as the server takes it
  QTimer release_;  // lets go of the stream once all of it has played
};

}  // namespace velora::platform::qt
