#pragma once
// The hidden media player on Qt Multimedia: open plays the file (a Windows
// path) or URL from its start; open("") lets go of the file. PCM WAV files
// are read on each open and their samples written straight to the sound
// server, so a sound starts at once, the first time and on every replay;
// whatever else (another format, a WAV that is not PCM) goes through the
// media player's decoding pipeline.
#include <QAudioOutput>
#include <QMediaPlayer>
#include <memory>

#include "platform/media_player.h"
#include "platform/qt/qt_pcm_player.h"

namespace velora::platform::qt {

class QtToolkit;

class QtMediaEngine : public MediaEngine {
 public:
  explicit QtMediaEngine(QtToolkit& toolkit) : toolkit_(toolkit) {}
  void open(const std::string& fileOrUrl) override;
  void stop() override;

 private:
  void playWav(const QUrl& file);
  void playMedia(const QUrl& source);

  QtToolkit& toolkit_;
  QtPcmPlayer pcm_;
  // Made on its first sound: most players never play one.
  std::unique_ptr<QAudioOutput> output_;
  std::unique_ptr<QMediaPlayer> player_;
};

}  // namespace velora::platform::qt
