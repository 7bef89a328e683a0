/*
 * Stores the movie's settings and passes them and the playback calls on to the engine when one is
 * set. Without an engine the setters still keep their values, gotoFrame does nothing and
 * readyState reports kMovieNotLoaded. Commands go the other way, through raiseFSCommand to the
 * FSCommand handler.
 */
#include "platform/movie_player.h"

namespace velora::platform {

MoviePlayer::MoviePlayer(Window& owner, std::string name)
    : Control(owner, ControlKind::MoviePlayer, std::move(name)) {}

MoviePlayer::~MoviePlayer() = default;

void MoviePlayer::setMovie(const std::string& path) {
  movie_ = path;
  if (engine_) engine_->load(path);
}

void MoviePlayer::setLoop(bool loop) {
  loop_ = loop;
  if (engine_) engine_->setLoop(loop);
}

void MoviePlayer::setMenu(bool menu) {
  menu_ = menu;
  if (engine_) engine_->setMenu(menu);
}

void MoviePlayer::setBackgroundColour(Colour colour) {
  background_ = colour;
  if (engine_) engine_->setBackground(colour);
}

// Counts requests: the number rises even with no engine to play.
void MoviePlayer::play() {
  ++playCount_;
  if (engine_) engine_->play();
}

void MoviePlayer::gotoFrame(int frame) {
  if (engine_) engine_->gotoFrame(frame);
}

// Asking uses the press up, since the engine answers true once per press.
bool MoviePlayer::takeLearnerPress() { return engine_ && engine_->takeLearnerPress(); }

int MoviePlayer::readyState() const { return engine_ ? engine_->readyState() : kMovieNotLoaded; }

void MoviePlayer::raiseFSCommand(const std::string& command, const std::string& args) {
  if (FSCommand) FSCommand(command, args);
}

void MoviePlayer::setEngine(std::unique_ptr<MovieEngine> engine) { engine_ = std::move(engine); }

}  // namespace velora::platform
