#pragma once
// Headless media engine: records every open and stop in order
// ("open FILE", "stop").
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_services.h"
#include "platform/media_player.h"

namespace velora::platform::headless {

class HeadlessMediaEngine : public MediaEngine {
 public:
  void open(const std::string& fileOrUrl) override {
    record("open " + fileOrUrl);
    playing_ = !fileOrUrl.empty();
    if (playing_ && whileOpening_) {
      auto whileOpening = std::move(whileOpening_);
      whileOpening_ = nullptr;
      whileOpening();
    }
  }
  void stop() override {
    record("stop");
    playing_ = false;
  }
  const std::vector<std::string>& calls() const { return calls_; }
  // The event order of each call (headless_services.h).
  const std::vector<uint64_t>& callOrders() const { return callOrders_; }
  bool playing() const { return playing_; }
  // Runs once, inside the next open of a file, as pending window events would
  // run while a real player opens it.
  void runWhileOpening(std::function<void()> work) { whileOpening_ = std::move(work); }

 private:
  void record(std::string call) {
    calls_.push_back(std::move(call));
    callOrders_.push_back(NextEventOrder());
  }

  std::vector<std::string> calls_;
  std::vector<uint64_t> callOrders_;
  std::function<void()> whileOpening_;
  bool playing_ = false;
};

HeadlessMediaEngine* EngineOf(MediaPlayer& player);

}  // namespace velora::platform::headless
