#include "platform/qt/web_engine_setup.h"

#include <unistd.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QSet>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <cstdlib>

namespace velora::platform::qt {
namespace {

QSet<QString>& MovieFolders() {
  static QSet<QString> folders;
  return folders;
}

bool InMovieFolder(const QString& path) {
  for (const QString& folder : MovieFolders())
    if (path.startsWith(folder + '/')) return true;
  return false;
}

bool IsRemote(const QUrl& url) {
  static const QSet<QString> remote{"http", "https", "ftp", "ws", "wss"};
  return remote.contains(url.scheme().toLower());
}

class LocalPagesStayLocal : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
    const QUrl page = info.firstPartyUrl();
    const bool local = page.isLocalFile() || page.scheme() == kMovieScheme;
    if (local && IsRemote(info.requestUrl())) info.block(true);
  }
};

class MovieFiles : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override {
    const QString path = QDir::cleanPath(job->requestUrl().path());
    QFile file(path);
    if (!InMovieFolder(path) || !file.open(QIODevice::ReadOnly)) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    auto* body = new QBuffer(job);
    body->setData(file.readAll());
    job->reply(MimeOf(path), body);
  }

 private:
  static QByteArray MimeOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Movies carry the ".Dll" name of the files they stand for.
    if (suffix == "dll" || suffix == "htm" || suffix == "html") return "text/html";
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toUtf8();
  }
};

}  // namespace

void PrepareWebEngine() {
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  auto add = [&flags](const QByteArray& flag, const QByteArray& name) {
    if (!flags.contains(name)) flags += flags.isEmpty() ? flag : " " + flag;
  };
  if (geteuid() == 0) add("--no-sandbox", "--no-sandbox");
  // A dozen pages and movies share three renderers instead of a process each
  // (about 25 MiB apiece).
  add("--renderer-process-limit=3", "--renderer-process-limit");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
  QWebEngineUrlScheme scheme(kMovieScheme);
  // One host for all movies: one origin, so that they can share a renderer.
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void ConfigureWebEngine() {
  static bool done = false;
  if (done) return;
  done = true;
  QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
  profile->setUrlRequestInterceptor(new LocalPagesStayLocal(profile));
  profile->installUrlSchemeHandler(kMovieScheme, new MovieFiles(profile));
}

QUrl MovieUrl(const QString& hostFile) {
  QUrl url;
  url.setScheme(kMovieScheme);
  url.setHost("movies");
  url.setPath(QFileInfo(hostFile).absoluteFilePath());
  return url;
}

void AllowMovieFolder(const QString& hostFolder) {
  MovieFolders().insert(QDir::cleanPath(QFileInfo(hostFolder).absoluteFilePath()));
}

}  // namespace velora::platform::qt
