#include "platform/qt/qt_browser_engine.h"

#include <QWebEngineView>

#include "platform/qt/qt_toolkit.h"

namespace velora::platform::qt {

BrowserPage::BrowserPage(QtBrowserEngine& engine, QObject* parent)
    : QWebEnginePage(parent), engine_(&engine) {}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
  if (!isMainFrame) return true;
  return engine_ ? engine_->beforeNavigate(url) : false;
}

QWebEnginePage* BrowserPage::createWindow(WebWindowType) { return nullptr; }

QtBrowserEngine::QtBrowserEngine(QtToolkit& toolkit, Browser& browser, WebHost& host)
    : toolkit_(toolkit), browser_(browser), host_(&host) {}

QWebEngineView* QtBrowserEngine::ensureView() {
  if (!host_) return nullptr;
  return &host_->ensureView([this](QWebEngineView& view) {
    page_ = new BrowserPage(*this, &view);
    QObject::connect(page_, &QWebEnginePage::loadFinished, page_, [this](bool ok) { loadFinished(ok); });
    QObject::connect(page_, &QWebEnginePage::printRequested, page_, [this] {
      if (host_ && host_->view()) toolkit_.print(*host_->view());
    });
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
  ownTarget_ = toolkit_.urlOf(location);
  ownLocation_ = location;
  view->load(ownTarget_);
}

bool QtBrowserEngine::beforeNavigate(const QUrl& url) {
  std::string location;
  if (!ownTarget_.isEmpty() && url.matches(ownTarget_, QUrl::NormalizePathSegments)) {
    location = ownLocation_;
  } else {
    location = toolkit_.locationOf(url);
  }
  ownTarget_.clear();
  const std::shared_ptr<bool> alive = alive_;
  const bool cancelled = browser_.raiseBeforeNavigate(location);
  if (!*alive) return false;
  if (cancelled) return false;
  current_ = location;
  awaitingComplete_ = true;
  return true;
}

void QtBrowserEngine::loadFinished(bool ok) {
  if (!ok || !awaitingComplete_) return;
  awaitingComplete_ = false;
  browser_.raiseDocumentComplete(current_);
}

}  // namespace velora::platform::qt
