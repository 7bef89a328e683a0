#pragma once
// For tests: a ContentHost that records what the store asked of the window.
#include <functional>
#include <string>
#include <vector>

#include "content/content_store.h"

namespace velora::testing {

class RecordingContentHost : public content::ContentHost {
 public:
  void setStatus(const std::string& caption) override { statuses.push_back(caption); }
  void pumpEvents() override {
    ++pumps;
    if (onPump) onPump();
  }
  void stopSoundPlayer() override { ++soundStops; }

  std::vector<std::string> statuses;
  int pumps = 0;
  int soundStops = 0;
  std::function<void()> onPump;
};

}  // namespace velora::testing
