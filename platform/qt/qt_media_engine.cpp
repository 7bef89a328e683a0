#include "platform/qt/qt_media_engine.h"

#include "platform/qt/qt_toolkit.h"

namespace velora::platform::qt {

void QtMediaEngine::open(const std::string& fileOrUrl) {
  if (fileOrUrl.empty()) {
    if (player_) {
      player_->stop();
      player_->setSource(QUrl());
    }
    return;
  }
  if (!player_) {
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
  }
  // Setting the source it already has is ignored, and play after the end
  // would stay silent: the source is cleared first, so each open plays.
  player_->stop();
  player_->setSource(QUrl());
  player_->setSource(toolkit_.urlOf(fileOrUrl));
  player_->play();
}

void QtMediaEngine::stop() {
  if (player_) player_->stop();
}

}  // namespace velora::platform::qt
