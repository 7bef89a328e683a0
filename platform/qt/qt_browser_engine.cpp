#include "platform/qt/qt_browser_engine.h"

#include <QFile>
#include <QTimer>
#include <QWebEngineView>

#include "platform/qt/qt_toolkit.h"
#include "platform/qt/web_confinement.h"
#include "platform/qt/web_engine_setup.h"

namespace velora::platform::qt {
namespace {

// What a frame inside a page may load.
bool IsOwnScheme(const QUrl& url) {
  const QString scheme = url.scheme();
  return scheme == kPageScheme || scheme == kMovieScheme || scheme == "about" || scheme == "data";
}

// The real path of the local document a URL names, once it may be shown; a
// ".dll" of a page comes as a movie, under the movie scheme's rules.
QString LocalDocument(const QUrl& url) {
  WebConfinement& confinement = WebConfinement::instance();
  const QString file = HostFileOf(url);
  if (url.scheme() == kMovieScheme || IsMovieName(file)) return confinement.movieFile(file);
  return url.scheme() == kPageScheme ? confinement.allowPageDocument(file) : QString();
}

bool CarriesPrintScript(const QString& realFile) {
  QFile file(realFile);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray script(kPrintScript.data(), static_cast<qsizetype>(kPrintScript.size()));
  return file.readAll().contains(script);
}

}  // namespace

BrowserPage::BrowserPage(QtBrowserEngine& engine, QObject* parent)
    : QWebEnginePage(parent), engine_(&engine) {
  ConfineSettings(*settings(), false);
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (!isMainFrame) return IsOwnScheme(url);
  if (!engine_) return false;
  // A page's ".dll" comes back as the movie it is: the navigation already
  // asked about, going on.
  if (type == NavigationTypeRedirect) return engine_->redirected(url);
  return engine_->beforeNavigate(url);
}

QWebEnginePage* BrowserPage::createWindow(WebWindowType) { return nullptr; }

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
    page_->detach();
    QObject::disconnect(page_, nullptr, nullptr, nullptr);
  }
}

void QtBrowserEngine::navigate(const std::string& location) {
  QWebEngineView* view = ensureView();
  if (!view) return;
  ownTarget_ = toolkit_.pageUrlOf(location);
  ownLocation_ = location;
  view->load(ownTarget_);
}

bool QtBrowserEngine::beforeNavigate(const QUrl& url) {
  const bool own = !ownTarget_.isEmpty() && url.matches(ownTarget_, QUrl::NormalizePathSegments);
  const std::string location = own ? ownLocation_ : toolkit_.locationOf(url);
  ownTarget_.clear();
  const std::shared_ptr<bool> alive = alive_;
  const bool cancelled = browser_.raiseBeforeNavigate(location);
  if (!*alive || cancelled) return false;
  const QString document = LocalDocument(url);
  if (document.isEmpty()) return false;
  current_ = location;
  awaitingComplete_ = true;
  printWhenLoaded_ = own && browser_.prints() && CarriesPrintScript(document);
  return true;
}

bool QtBrowserEngine::redirected(const QUrl& url) {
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
  browser_.raiseDocumentComplete(current_);
}

}  // namespace velora::platform::qt
