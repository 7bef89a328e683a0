#pragma once
// The hidden media player on Qt Multimedia: open plays the file (a Windows
// path) or URL from its start; open("") lets go of the file.
#include <QAudioOutput>
#include <QMediaPlayer>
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
  QtToolkit& toolkit_;
  // Made on the first sound: most players never play one.
  std::unique_ptr<QAudioOutput> output_;
  std::unique_ptr<QMediaPlayer> player_;
};

}  // namespace velora::platform::qt
