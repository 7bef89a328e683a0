#pragma once
// Headless movie engine: records what the player was told. Its ready state is
// 4 once a movie whose file exists was loaded, 3 otherwise (the toolkit's
// movie probe decides what exists). Tests make the movie send commands with
// MoviePlayer::raiseFSCommand.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/movie_player.h"

namespace velora::platform::headless {

class HeadlessToolkit;

class HeadlessMovieEngine : public MovieEngine {
 public:
  explicit HeadlessMovieEngine(HeadlessToolkit& toolkit) : toolkit_(toolkit) {}

  void load(const std::string& moviePath) override;
  void setLoop(bool loop) override { loop_ = loop; }
  void setMenu(bool menu) override { menu_ = menu; }
  void setBackground(Colour colour) override { background_ = colour; }
  void play() override { playing_ = true; }
  void gotoFrame(int frame) override { frame_ = frame; }
  int readyState() const override { return readyState_; }
  bool takeLearnerPress() override;

  // The learner presses a mouse button on the movie now.
  void press();

  const std::vector<std::string>& loads() const { return loads_; }
  bool playing() const { return playing_; }
  int frame() const { return frame_; }
  bool loop() const { return loop_; }

 private:
  HeadlessToolkit& toolkit_;
  std::vector<std::string> loads_;
  bool loop_ = true;
  bool menu_ = true;
  Colour background_ = 0xFFFFFF;
  bool playing_ = false;
  int frame_ = 0;
  int readyState_ = kMovieNotLoaded;
  std::optional<int64_t> pressedAt_;
};

HeadlessMovieEngine* EngineOf(MoviePlayer& player);

}  // namespace velora::platform::headless
