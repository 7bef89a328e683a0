#pragma once
// The hidden media player on Qt Multimedia: open plays the file (a Windows
// path) or URL from its start; open("") lets go of the file. WAV files play
// as sound effects, decoded once and sent straight to the sound server, so a
// sound starts at once and again at once on every replay; whatever that
// cannot decode (another format, a WAV that is not PCM) goes through the
// media player's decoding pipeline.
#include <QAudioOutput>
#include <QDateTime>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <memory>

#include "platform/media_player.h"

namespace velora::platform::qt {

class QtToolkit;

class QtMediaEngine : public MediaEngine {
 public:
  explicit QtMediaEngine(QtToolkit& toolkit) : toolkit_(toolkit) {}
  void open(const std::string& fileOrUrl) override;
  void stop() override;

 private:
  void playEffect(const QUrl& file);
  void playMedia(const QUrl& source);

  QtToolkit& toolkit_;
  // Each made on its first sound: most players never play one.
  std::unique_ptr<QSoundEffect> effect_;
  // The effect's file as it was when loaded: a file written since is loaded again.
  QDateTime effectFileTime_;
  std::unique_ptr<QAudioOutput> output_;
  std::unique_ptr<QMediaPlayer> player_;
};

}  // namespace velora::platform::qt
