#pragma once
// The hidden media player (mp1). open() plays the file or URL from its start
// at once; open("") releases the file so it can be replaced or deleted.
// Nothing is reported: a sound that cannot be opened stays silent.
#include <memory>
#include <string>

#include "platform/control.h"

namespace velora::platform {

class MediaEngine {
 public:
  virtual ~MediaEngine() = default;
  virtual void open(const std::string& fileOrUrl) = 0;
  virtual void stop() = 0;
};

class MediaPlayer : public Control {
 public:
  MediaPlayer(Window& owner, std::string name);
  ~MediaPlayer() override;

  void open(const std::string& fileOrUrl);
  void stop();
  const std::string& fileName() const { return fileName_; }

  void setEngine(std::unique_ptr<MediaEngine> engine);
  MediaEngine* engine() const { return engine_.get(); }

 private:
  std::string fileName_;
  std::unique_ptr<MediaEngine> engine_;
};

}  // namespace velora::platform
