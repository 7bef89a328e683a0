/*
 * Passes playback to an optional engine; without one, opening just records the name and stopping
 * does nothing.
 */
#include "platform/media_player.h"

namespace velora::platform {

MediaPlayer::MediaPlayer(Window& owner, std::string name)
    : Control(owner, ControlKind::MediaPlayer, std::move(name)) {
  setVisible(false);
}

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::open(const std::string& fileOrUrl) {
  fileName_ = fileOrUrl;
  if (engine_) engine_->open(fileOrUrl);
}

void MediaPlayer::stop() {
  if (engine_) engine_->stop();
}

// The new engine is not told of a file opened earlier.
void MediaPlayer::setEngine(std::unique_ptr<MediaEngine> engine) { engine_ = std::move(engine); }

}  // namespace velora::platform
