#pragma once
// The embedded web browser (WB1, WB5).
//
// What the window logic relies on:
// - navigate() returns before any event of that navigation. A real engine
//   raises BeforeNavigate later, from the event loop; logic must not rely on it
//   arriving inside navigate().
// - BeforeNavigate is raised before every navigation, the program's own
//   included, with the full location of the target; for a link of a local page
//   the last path component equals the link's href as written (percent-escapes
//   undone). Setting cancel keeps the current document, and a cancelled
//   navigation raises no DocumentComplete.
// - DocumentComplete is raised once a document has loaded successfully.
// - While BeforeNavigate runs for a link the learner followed in the page,
//   followedLink() may tell where it and the page's other links lie.
// - Page scripts never run (pages are course content, outside input). In a
//   browser that prints (WB5), a document the program navigates to that
//   carries kPrintScript, the print script, opens the print dialog once it has
//   loaded; in any other browser the script is text like any other.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control.h"
#include "platform/types.h"

namespace velora::platform {

inline constexpr std::string_view kPrintScript =
    "<script language=\"javaScript\">print(document)</script>";

class BrowserEngine {
 public:
  virtual ~BrowserEngine() = default;
  // location: a Windows path of a local HTML file (backslashes, or a trailing
  // "/m1/c.htm" after the program folder), or a URL.
  virtual void navigate(const std::string& location) = 0;
};

// Where the link being followed lies in the page shown, and where the page's
// other links lie, in pixels of the browser control (what it shows of them).
struct LinkPlaces {
  PixelRect link;
  std::vector<PixelRect> others;
};

class Browser : public Control {
 public:
  Browser(Window& owner, std::string name);
  ~Browser() override;

  void navigate(const std::string& location);
  // The last location navigated to (what the page shows), as passed.
  const std::string& locationURL() const { return location_; }

  // Whether the print script of the program's own documents opens the print
  // dialog here.
  void setPrints(bool prints) { prints_ = prints; }
  bool prints() const { return prints_; }

  std::function<void(const std::string& url, bool& cancel)> BeforeNavigate;
  std::function<void(const std::string& url)> DocumentComplete;

  // The link the learner followed, while BeforeNavigate runs for it and the
  // engine knows its place (nothing for the program's own navigations).
  const std::optional<LinkPlaces>& followedLink() const { return followed_; }

  // Raised by the engine. raiseBeforeNavigate returns true when cancelled.
  bool raiseBeforeNavigate(const std::string& url, std::optional<LinkPlaces> followed = {});
  void raiseDocumentComplete(const std::string& url);

  void setEngine(std::unique_ptr<BrowserEngine> engine);
  BrowserEngine* engine() const { return engine_.get(); }

 private:
  std::string location_;
  std::optional<LinkPlaces> followed_;
  bool prints_ = false;
  std::unique_ptr<BrowserEngine> engine_;
};

}  // namespace velora::platform
