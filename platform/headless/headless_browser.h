#pragma once
// Headless browser engine: records every location it is told to load and
// raises the navigation's events as the toolkit's BrowserEvents mode says.
// A cancelled navigation raises no document-complete.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/browser.h"

namespace velora::platform::headless {

class HeadlessToolkit;

class HeadlessBrowserEngine : public BrowserEngine {
 public:
  HeadlessBrowserEngine(HeadlessToolkit& toolkit, Browser& browser);
  ~HeadlessBrowserEngine() override;

  void navigate(const std::string& location) override;

  // Every navigate() call, in order.
  const std::vector<std::string>& navigations() const { return navigations_; }
  // A link followed in the page: before-navigation, then, unless cancelled,
  // document-complete. Returns true when the navigation was cancelled.
  // places: where the link and the page's other links lie.
  bool follow(const std::string& location, std::optional<LinkPlaces> places = {});

 private:
  HeadlessToolkit& toolkit_;
  Browser& browser_;
  std::vector<std::string> navigations_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The engine of a browser made by the headless toolkit (null otherwise).
HeadlessBrowserEngine* EngineOf(Browser& browser);

}  // namespace velora::platform::headless
