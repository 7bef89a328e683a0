/*
 * Takes readiness from the toolkit's file probe and the age of a press from its clock.
 */
#include "platform/headless/headless_movie.h"

#include "platform/headless/headless_toolkit.h"

namespace velora::platform::headless {

void HeadlessMovieEngine::load(const std::string& moviePath) {
  loads_.push_back(moviePath);
  playing_ = false;
  frame_ = 0;
  readyState_ = toolkit_.movieExists(moviePath) ? kMovieLoaded : kMovieNotLoaded;
}

void HeadlessMovieEngine::press() { pressedAt_ = toolkit_.now(); }

bool HeadlessMovieEngine::takeLearnerPress() {
  const bool recent = pressedAt_ && toolkit_.now() - *pressedAt_ <= kLearnerPressMs;
  // Cleared whether recent or not, so one press counts at most once; a press exactly
  // kLearnerPressMs old still counts.
  pressedAt_.reset();
  return recent;
}

HeadlessMovieEngine* EngineOf(MoviePlayer& player) {
  return dynamic_cast<HeadlessMovieEngine*>(player.engine());
}

}  // namespace velora::platform::headless
