#pragma once
// The movie player (Flash1, Flash2, F1, SF1, ShockwaveFlash1). A movie is
// what sends commands: the logic reads only the command text of FSCommand.
// readyState() is 4 when a movie loaded, 3 when the file is missing or is not
// a movie.
#include <functional>
#include <memory>
#include <string>

#include "platform/control.h"

namespace velora::platform {

inline constexpr int kMovieLoaded = 4;
inline constexpr int kMovieNotLoaded = 3;
// How long after the learner's press a movie's command counts as the learner's.
inline constexpr int kLearnerPressMs = 2000;

class MovieEngine {
 public:
  virtual ~MovieEngine() = default;
  virtual void load(const std::string& moviePath) = 0;  // a Windows path
  virtual void setLoop(bool loop) = 0;
  virtual void setMenu(bool menu) = 0;
  virtual void setBackground(Colour colour) = 0;
  virtual void play() = 0;
  virtual void gotoFrame(int frame) = 0;
  virtual int readyState() const = 0;
  // True once for the learner's last press (a mouse button or a key) on the
  // movie, when it came within kLearnerPressMs; false until the next press.
  virtual bool takeLearnerPress() = 0;
};

class MoviePlayer : public Control {
 public:
  MoviePlayer(Window& owner, std::string name);
  ~MoviePlayer() override;

  void setMovie(const std::string& path);
  const std::string& movie() const { return movie_; }
  void setLoop(bool loop);
  bool loop() const { return loop_; }
  void setMenu(bool menu);
  bool menu() const { return menu_; }
  void setBackgroundColour(Colour colour);
  Colour backgroundColour() const { return background_; }
  void play();
  void gotoFrame(int frame);
  int readyState() const;
  int playCount() const { return playCount_; }
  // Whether a command the movie sends now comes from the learner: right after
  // a press of theirs on the movie, once per press. Commands that start
  // another program or open a document outside the program need it; a movie
  // can send commands on its own at any time.
  bool takeLearnerPress();

  std::function<void(const std::string& command, const std::string& args)> FSCommand;
  void raiseFSCommand(const std::string& command, const std::string& args);

  void setEngine(std::unique_ptr<MovieEngine> engine);
  MovieEngine* engine() const { return engine_.get(); }

 private:
  std::string movie_;
  bool loop_ = true;
  bool menu_ = true;
  Colour background_ = 0xFFFFFF;
  int playCount_ = 0;
  std::unique_ptr<MovieEngine> engine_;
};

}  // namespace velora::platform
