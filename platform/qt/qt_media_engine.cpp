#include "platform/qt/qt_media_engine.h"

#include <QFile>

#include "platform/qt/qt_toolkit.h"

namespace velora::platform::qt {

void QtMediaEngine::open(const std::string& fileOrUrl) {
  if (fileOrUrl.empty()) {
    stop();
    if (player_) player_->setSource(QUrl());
    return;
  }
  const QUrl source = toolkit_.urlOf(fileOrUrl);
  if (source.isLocalFile() && source.path().endsWith(".wav", Qt::CaseInsensitive)) playWav(source);
  else playMedia(source);
}

void QtMediaEngine::stop() {
  pcm_.stop();
  if (player_) player_->stop();
}

void QtMediaEngine::playWav(const QUrl& file) {
  QFile wav(file.toLocalFile());
  const QByteArray bytes = wav.size() <= qint64(kMaxPcmWavBytes) && wav.open(QIODevice::ReadOnly)
                               ? wav.readAll()
                               : QByteArray();
  const auto sound = ReadPcmWav(std::string_view(bytes.constData(), size_t(bytes.size())));
  // A file that is no PCM WAV of ours plays through the media player.
  if (!sound) {
    playMedia(file);
    return;
  }
  if (player_) player_->stop();
  pcm_.play(*sound);
}

void QtMediaEngine::playMedia(const QUrl& source) {
  pcm_.stop();
  if (!player_) {
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
  }
  // Setting the source it already has is ignored, and play after the end
  // would stay silent: the source is cleared first, so each open plays.
  player_->stop();
  player_->setSource(QUrl());
  player_->setSource(source);
  player_->play();
}

}  // namespace velora::platform::qt
