/*
 * Plays a navigation's events straight into the browser or through turns posted to the toolkit.
 * Posted work may run after the engine is gone, so it checks a shared flag before touching the
 * browser.
 */
#include "platform/headless/headless_browser.h"

#include "platform/headless/headless_toolkit.h"

namespace velora::platform::headless {

HeadlessBrowserEngine::HeadlessBrowserEngine(HeadlessToolkit& toolkit, Browser& browser)
    : toolkit_(toolkit), browser_(browser) {}

HeadlessBrowserEngine::~HeadlessBrowserEngine() { *alive_ = false; }

bool HeadlessBrowserEngine::follow(const std::string& location, std::optional<LinkPlaces> places) {
  bool cancelled = browser_.raiseBeforeNavigate(location, std::move(places));
  if (!cancelled) browser_.raiseDocumentComplete(location);
  return cancelled;
}

void HeadlessBrowserEngine::navigate(const std::string& location) {
  // Recorded before the mode is looked at, so Manual navigations are listed too.
  navigations_.push_back(location);
  switch (toolkit_.browserEvents()) {
    case BrowserEvents::AtOnce:
      follow(location);
      break;
    case BrowserEvents::NextTurn: {
      // The posted work holds a weak pointer instead of this, which may be dangling by then. Each
      // turn checks again, as the engine can go between the two.
      std::weak_ptr<bool> alive = alive_;
      HeadlessToolkit& toolkit = toolkit_;
      Browser& browser = browser_;
      toolkit.post([alive, &toolkit, &browser, location] {
        if (alive.expired() || !*alive.lock()) return;
        if (browser.raiseBeforeNavigate(location)) return;
        toolkit.post([alive, &browser, location] {
          if (alive.expired() || !*alive.lock()) return;
          browser.raiseDocumentComplete(location);
        });
      });
      break;
    }
    case BrowserEvents::Manual:
      break;
  }
}

HeadlessBrowserEngine* EngineOf(Browser& browser) {
  return dynamic_cast<HeadlessBrowserEngine*>(browser.engine());
}

}  // namespace velora::platform::headless
