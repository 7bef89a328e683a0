#include "platform/qt/qt_browser_engine.h"

#include <QFile>
#include <QTimer>
#include <QUuid>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <functional>

#include "platform/qt/embedded_movies.h"
#include "platform/qt/link_names.h"
#include "platform/qt/page_policy.h"
#include "platform/qt/qt_toolkit.h"
#include "platform/qt/web_confinement.h"
#include "platform/qt/web_engine_setup.h"

namespace velora::platform::qt {
namespace {

// The real path of a local document a URL names, once it may be shown ("" if
// not): a ".dll" comes as a movie, under the movie scheme's rules; a page
// shows only documents that carry its policy or run nothing, and pageRule
// says which of those.
QString ShownDocument(const QUrl& url,
                      const std::function<QString(WebConfinement&, const QString&)>& pageRule) {
  WebConfinement& confinement = WebConfinement::instance();
  const QString file = HostFileOf(url);
  if (url.scheme() == kMovieScheme || IsMovieName(file)) return confinement.movieFile(file);
  if (url.scheme() != kPageScheme || IsScriptableWithoutPolicy(file)) return {};
  return pageRule(confinement, file);
}

// A browser's own navigation: the document is let to from now on.
QString LocalDocument(const QUrl& url) {
  return ShownDocument(url, [](WebConfinement& confinement, const QString& file) {
    return confinement.allowPageDocument(file);
  });
}

// A frame: a document beside or below those the browser was let to (or among
// their pictures).
QString FrameDocument(const QUrl& url) {
  return ShownDocument(url, [](WebConfinement& confinement, const QString& file) {
    return confinement.pageFile(file);
  });
}

// A frame's own empty document, which loads nothing.
bool IsEmptyFrame(const QUrl& url) {
  return url.scheme() == "about" && (url.path() == "blank" || url.path() == "srcdoc");
}

bool CarriesPrintScript(const QString& realFile) {
  QFile file(realFile);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray script(kPrintScript.data(), static_cast<qsizetype>(kPrintScript.size()));
  // Compares raw bytes, so the page's charset plays no part.
  return file.readAll().contains(script);
}

}  // namespace

BrowserPage::BrowserPage(QtBrowserEngine& engine, QObject* parent)
    : QWebEnginePage(parent),
      engine_(&engine),
      placesMark_("velora-link-places " + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                  " ") {
  ConfineSettings(*settings());
  // Embedded movies play their sounds from their start.
  settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  scripts().insert(EmbeddedMoviesScript());
  scripts().insert(LinkNamesScript(placesMark_));
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (!engine_) return false;
  if (!isMainFrame) return engine_->frameNavigation(url, type == NavigationTypeRedirect);
  // A page's ".dll" comes back as the movie it is: the navigation already
  // asked about, going on.
  if (type == NavigationTypeRedirect) return engine_->redirected(url);
  return engine_->beforeNavigate(url);
}

QWebEnginePage* BrowserPage::createWindow(WebWindowType) { return nullptr; }

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message,
                                           int, const QString&) {
  if (!engine_) return;
  if (std::optional<FollowedLink> link = ReadLinkPlaces(placesMark_, message))
    engine_->linkClicked(std::move(*link));
}

QtBrowserEngine::QtBrowserEngine(QtToolkit& toolkit, Browser& browser, WebHost& host)
    : toolkit_(toolkit), browser_(browser), host_(&host) {}

QWebEngineView* QtBrowserEngine::ensureView() {
  if (!host_) return nullptr;
  return &host_->ensureView([this](QWebEngineView& view) {
    page_ = new BrowserPage(*this, &view);
    QObject::connect(page_, &QWebEnginePage::loadFinished, page_,
                     [this](bool ok) { loadFinished(ok); });
    return page_.data();
  });
}

QtBrowserEngine::~QtBrowserEngine() {
  *alive_ = false;
  if (page_) {
    // The view owns the page, which can outlive the engine; once detached it refuses main-frame
    // navigations.
    page_->detach();
    QObject::disconnect(page_, nullptr, nullptr, nullptr);
  }
}

void QtBrowserEngine::navigate(const std::string& location) {
  QWebEngineView* view = ensureView();
  if (!view) return;
  // Set before load(), since the page's question about this address is matched against them.
  ownTarget_ = toolkit_.pageUrlOf(location);
  ownLocation_ = location;
  view->load(ownTarget_);
}

bool QtBrowserEngine::beforeNavigate(const QUrl& url) {
  const bool own = !ownTarget_.isEmpty() && url.matches(ownTarget_, QUrl::NormalizePathSegments);
  const std::string location = own ? ownLocation_ : toolkit_.locationOf(url);
  ownTarget_.clear();
  std::optional<LinkPlaces> followed;
  if (std::optional<FollowedLink> clicked = std::exchange(clicked_, std::nullopt);
      clicked && !own && QUrl(clicked->href).matches(url, QUrl::NormalizePathSegments))
    followed = std::move(clicked->places);
  const std::shared_ptr<bool> alive = alive_;
  const bool cancelled = browser_.raiseBeforeNavigate(location, std::move(followed));
  if (!*alive || cancelled) return false;
  const QString document = LocalDocument(url);
  if (document.isEmpty()) return false;
  current_ = location;
  awaitingComplete_ = true;
  printWhenLoaded_ = own && browser_.prints() && CarriesPrintScript(document);
  return true;
}

bool QtBrowserEngine::frameNavigation(const QUrl& url, bool redirect) {
  if (IsEmptyFrame(url)) return true;
  if (!redirect) {
    const std::shared_ptr<bool> alive = alive_;
    const bool cancelled = browser_.raiseBeforeNavigate(toolkit_.locationOf(url));
    if (!*alive || cancelled) return false;
  }
  return !FrameDocument(url).isEmpty();
}

bool QtBrowserEngine::redirected(const QUrl& url) {
  // A refused redirect also ends the wait, so a later loadFinished() raises nothing for it.
  if (!awaitingComplete_ || LocalDocument(url).isEmpty()) awaitingComplete_ = false;
  return awaitingComplete_;
}

void QtBrowserEngine::loadFinished(bool ok) {
  if (!ok || !awaitingComplete_) return;
  awaitingComplete_ = false;
  if (std::exchange(printWhenLoaded_, false)) {
    // After this event: the print dialog is modal.
    QTimer::singleShot(0, page_.data(), [this, alive = alive_] {
      if (*alive && host_ && host_->view()) toolkit_.print(*host_->view());
    });
  }
  // Comes last, so no member is used after a handler that might destroy the engine.
  browser_.raiseDocumentComplete(current_);
}

}  // namespace velora::platform::qt
