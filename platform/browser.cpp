/*
 * Links the program to a browser engine: navigate passes a location down, and the raise methods
 * carry the engine's events up to the handlers.
 */
#include "platform/browser.h"

namespace velora::platform {

Browser::Browser(Window& owner, std::string name)
    : Control(owner, ControlKind::Browser, std::move(name)) {}

Browser::~Browser() = default;

void Browser::navigate(const std::string& location) {
  if (engine_) engine_->navigate(location);
}

bool Browser::raiseBeforeNavigate(const std::string& url, std::optional<LinkPlaces> followed) {
  bool cancel = false;
  followed_ = std::move(followed);
  if (BeforeNavigate) BeforeNavigate(url, cancel);
  followed_.reset();
  // Updated only when the handler left cancel false, so a cancelled navigation leaves
  // locationURL() on the previous page.
  if (!cancel) location_ = url;
  return cancel;
}

void Browser::raiseDocumentComplete(const std::string& url) {
  if (DocumentComplete) DocumentComplete(url);
}

void Browser::setEngine(std::unique_ptr<BrowserEngine> engine) { engine_ = std::move(engine); }

}  // namespace velora::platform
