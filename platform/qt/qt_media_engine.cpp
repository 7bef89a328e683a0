#include "platform/qt/qt_media_engine.h"

#include <QFileInfo>

#include "platform/qt/qt_toolkit.h"

namespace velora::platform::qt {

void QtMediaEngine::open(const std::string& fileOrUrl) {
  if (fileOrUrl.empty()) {
    stop();
    if (effect_) effect_->setSource(QUrl());
    if (player_) player_->setSource(QUrl());
    return;
  }
  const QUrl source = toolkit_.urlOf(fileOrUrl);
  if (source.isLocalFile() && source.path().endsWith(".wav", Qt::CaseInsensitive))
    playEffect(source);
  else playMedia(source);
}

void QtMediaEngine::stop() {
  if (effect_) effect_->stop();
  if (player_) player_->stop();
}

void QtMediaEngine::playEffect(const QUrl& file) {
  if (player_) player_->stop();
  if (!effect_) {
    effect_ = std::make_unique<QSoundEffect>();
    // A file the effect cannot decode plays through the media player.
    QObject::connect(effect_.get(), &QSoundEffect::statusChanged, effect_.get(), [this] {
      if (effect_->status() == QSoundEffect::Error) playMedia(effect_->source());
    });
  }
  const QDateTime written = QFileInfo(file.toLocalFile()).lastModified();
  if (effect_->source() != file || written != effectFileTime_) {
    effect_->setSource(QUrl());
    effectFileTime_ = written;
    effect_->setSource(file);
  }
  effect_->stop();
  effect_->play();
}

void QtMediaEngine::playMedia(const QUrl& source) {
  if (effect_) effect_->stop();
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
