#pragma once
// Headless media engine: records every open and stop in order
// ("open FILE", "stop").
#include <string>
#include <vector>

#include "platform/media_player.h"

namespace velora::platform::headless {

class HeadlessMediaEngine : public MediaEngine {
 public:
  void open(const std::string& fileOrUrl) override {
    calls_.push_back("open " + fileOrUrl);
    playing_ = !fileOrUrl.empty();
  }
  void stop() override {
    calls_.push_back("stop");
    playing_ = false;
  }
  const std::vector<std::string>& calls() const { return calls_; }
  bool playing() const { return playing_; }

 private:
  std::vector<std::string> calls_;
  bool playing_ = false;
};

HeadlessMediaEngine* EngineOf(MediaPlayer& player);

}  // namespace velora::platform::headless
