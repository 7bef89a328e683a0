#pragma once
// A browser control on a QWebEngineView. Lesson pages are documents: no
// script of theirs runs (page_policy.h); movies they embed play in frames of
// the movie scheme (embedded_movies.h).
// - Every navigation asks BeforeNavigate first (the program's own included,
//   reported with the location it passed; a frame's too, with the location
//   it goes to); a cancelled one keeps the page and raises no
//   DocumentComplete. A link's location ends in its name as the page wrote
//   it (link_names.h).
// - One the logic lets through still goes ahead only to a local document
//   (a file, through the page scheme; a ".dll" movie through the movie
//   scheme); any other address is cancelled.
//   A frame goes ahead only to a movie, or to a document beside or below
//   one the browser was let to.
// - DocumentComplete follows a successful load of an accepted navigation.
// - A link the learner followed in the page tells BeforeNavigate where it and
//   the page's other links lie (link_names.h), in the control's pixels.
// - A document the program navigated to that carries the print script
//   (platform/browser.h) opens the toolkit's print handler once loaded.
// - No new windows and no context menu.
#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <memory>
#include <string>

#include "platform/browser.h"
#include "platform/qt/link_names.h"
#include "platform/qt/web_host.h"

namespace velora::platform::qt {

class QtToolkit;
class QtBrowserEngine;

class BrowserPage : public QWebEnginePage {
  Q_OBJECT
 public:
  BrowserPage(QtBrowserEngine& engine, QObject* parent);
  void detach() { engine_ = nullptr; }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int line, const QString& source) override;

 private:
  QtBrowserEngine* engine_;
  const QString placesMark_;
};

class QtBrowserEngine : public BrowserEngine {
 public:
  QtBrowserEngine(QtToolkit& toolkit, Browser& browser, WebHost& host);
  ~QtBrowserEngine() override;

  void navigate(const std::string& location) override;
  // From the page's link-click handler: the link about to be followed.
  void linkClicked(FollowedLink link) { clicked_ = std::move(link); }
  // From the page: false when the navigation is cancelled.
  bool beforeNavigate(const QUrl& url);
  // A frame's navigation (or its redirect, which was asked about already):
  // false when it is cancelled.
  bool frameNavigation(const QUrl& url, bool redirect);
  // An accepted navigation redirected (a page's ".dll" to the movie scheme):
  // false when it would leave the local documents.
  bool redirected(const QUrl& url);

 private:
  void loadFinished(bool ok);
  QWebEngineView* ensureView();

  QtToolkit& toolkit_;
  Browser& browser_;
  QPointer<WebHost> host_;
  QPointer<BrowserPage> page_;
  std::optional<FollowedLink> clicked_;  // until the next navigation
  QUrl ownTarget_;                       // what navigate() loads, until it is asked for
  std::string ownLocation_;              // ... and the location the logic gave for it
  std::string current_;                  // the accepted location being loaded or shown
  bool awaitingComplete_ = false;
  bool printWhenLoaded_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velora::platform::qt
