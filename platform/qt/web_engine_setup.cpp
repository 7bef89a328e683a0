#include "platform/qt/web_engine_setup.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QUrlQuery>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include "platform/formats/movie_file.h"
#include "platform/qt/embedded_movies.h"
#include "platform/qt/page_policy.h"
#include "platform/qt/render_path.h"
#include "platform/qt/web_confinement.h"

namespace velora::platform::qt {
namespace {

constexpr char kPagesHost[] = "pages";
constexpr char kMoviesHost[] = "movies";

// Chromium switches that keep the engine off the network. Every host name
// (IP literals included) resolves to nothing; connections that would go
// through a proxy go to one that cannot be reached; WebRTC sends no UDP but
// through that proxy, so it reaches nobody either.
const char* const kOffline[] = {
    "--host-resolver-rules=MAP * ~NOTFOUND",
    "--proxy-server=http://velora-offline.invalid:9",
    "--proxy-bypass-list=<-loopback>",
    "--force-webrtc-ip-handling-policy=disable_non_proxied_udp",
};

void AddChromiumFlag(QByteArray& flags, const QByteArray& flag) {
  if (flags.contains(flag)) return;
  if (!flags.isEmpty()) flags += ' ';
  // Chromium splits this variable at spaces; a switch with spaces is quoted.
  flags += flag.contains(' ') ? '"' + flag + '"' : flag;
}

void RegisterScheme(const char* name) {
  QWebEngineUrlScheme scheme(name);
  // One host per scheme: one origin, so that documents of a scheme can share
  // a renderer. No local access: file: URLs stay out of reach.
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags({});
  QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl SchemeUrl(const char* scheme, const char* host, const QString& hostFile) {
  QUrl url;
  url.setScheme(scheme);
  url.setHost(host);
  url.setPath(QFileInfo(hostFile).absoluteFilePath());
  return url;
}

// Only the program's own schemes, and what a document makes of itself
// (data:, blob:, about:), are ever requested.
class OwnSchemesOnly : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    static const QSet<QString> allowed{kPageScheme, kMovieScheme, "data", "blob", "about"};
    if (!allowed.contains(info.requestUrl().scheme().toLower())) info.block(true);
  }
};

QByteArray MimeOf(const QString& path, const QByteArray& head) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  // Movies carry the ".Dll" name of the files they stand for, whatever they
  // hold.
  if (suffix == "dll")
    return MovieKindOf({head.constData(), size_t(head.size())}) == MovieKind::Swf
               ? "application/x-shockwave-flash"
               : "text/html";
  if (suffix == "htm" || suffix == "html") return "text/html";
  if (suffix == "wasm") return "application/wasm";  // the SWF player's
  return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toUtf8();
}

void Serve(QWebEngineUrlRequestJob* job, const QString& realPath) {
  auto* file = new QFile(realPath, job);
  if (realPath.isEmpty() || !file->open(QIODevice::ReadOnly)) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // Read by the engine as it needs it: the SWF player's WebAssembly is large.
  job->reply(MimeOf(realPath, file->peek(8)), file);
}

class MovieFiles : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override {
    Serve(job, WebConfinement::instance().movieFile(HostFileOf(job->requestUrl())));
  }
};

// Page files go only to page documents, and to the program's own
// navigations (no initiator): a movie, or a document of no origin, reads
// nothing of them, whether by picture, script, style or frame.
bool ForPages(const QWebEngineUrlRequestJob& job) {
  const QUrl initiator = job.initiator();
  return initiator.isEmpty() || initiator.scheme() == kPageScheme;
}

class PageFiles : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override {
    if (!ForPages(*job)) {
      job->fail(QWebEngineUrlRequestJob::RequestDenied);
      return;
    }
    const QString file = HostFileOf(job->requestUrl());
    // A movie a page embeds comes through the movie scheme and its rules.
    if (IsMovieName(file)) {
      const QString movie = WebConfinement::instance().movieFile(file);
      if (movie.isEmpty()) job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      else job->redirect(EmbeddedMovieUrl(movie, QUrlQuery(job->requestUrl())));
      return;
    }
    const QString real = WebConfinement::instance().pageFile(file);
    if (IsHtmlFile(real)) ServeWithPagePolicy(job, real);
    else Serve(job, real);
  }
};

}  // namespace

void PrepareWebEngine() {
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (geteuid() == 0) AddChromiumFlag(flags, "--no-sandbox");
  for (const char* flag : kOffline) AddChromiumFlag(flags, flag);
  // A dozen pages and movies share two renderers instead of a process each
  // (8-12 MiB apiece beyond the first): a renderer's crash blanks about half
  // of them, not all.
  AddChromiumFlag(flags, "--renderer-process-limit=2");
  // The SWF player's WebAssembly (14 MB) starts sooner compiled function by
  // function as it first runs, and optimised later: at ten times V8's
  // default tiering budget the optimising compiler no longer competes with
  // the player's start for the processor (its hot code is still optimised
  // once it has run a while). Validation stays: each function is checked
  // before it is compiled. Flags of the user's own for V8 go first.
  if (!flags.contains("--js-flags"))
    AddChromiumFlag(flags,
                    "--js-flags=--wasm-lazy-compilation --wasm-lazy-validation "
                    "--wasm-tiering-budget=18000000");
  // Pages and movies tell a screen reader their text and buttons when
  // assistive technology is asked for (it costs the renderers memory).
  if (qEnvironmentVariableIntValue("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") == 1)
    AddChromiumFlag(flags, "--force-renderer-accessibility");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
  RegisterScheme(kPageScheme);
  RegisterScheme(kMovieScheme);
  PrepareRenderPath();
}

void ConfineSettings(QWebEngineSettings& settings) {
  using S = QWebEngineSettings;
  // Pages run none of their scripts by the policy they are served with.
  settings.setAttribute(S::JavascriptEnabled, true);
  for (S::WebAttribute off :
       {S::LocalContentCanAccessFileUrls, S::LocalContentCanAccessRemoteUrls, S::PluginsEnabled,
        S::JavascriptCanOpenWindows, S::JavascriptCanAccessClipboard, S::JavascriptCanPaste,
        S::AllowWindowActivationFromJavaScript, S::HyperlinkAuditingEnabled, S::DnsPrefetchEnabled,
        S::PdfViewerEnabled, S::NavigateOnDropEnabled, S::LocalStorageEnabled,
        S::ScreenCaptureEnabled, S::AllowRunningInsecureContent,
        S::AllowGeolocationOnInsecureOrigins})
    settings.setAttribute(off, false);
  settings.setAttribute(S::WebRTCPublicInterfacesOnly, true);
  settings.setUnknownUrlSchemePolicy(S::DisallowUnknownUrlSchemes);
}

void ConfigureWebEngine() {
  static bool done = false;
  if (done) return;
  done = true;
  // Before the engine starts (the default profile starts it).
  ChooseRenderPath();
  QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
  ConfineSettings(*profile->settings());
  profile->setUrlRequestInterceptor(new OwnSchemesOnly(profile));
  profile->installUrlSchemeHandler(kPageScheme, new PageFiles(profile));
  profile->installUrlSchemeHandler(kMovieScheme, new MovieFiles(profile));
}

QUrl PageUrl(const QString& hostFile) { return SchemeUrl(kPageScheme, kPagesHost, hostFile); }

QUrl MovieUrl(const QString& hostFile) { return SchemeUrl(kMovieScheme, kMoviesHost, hostFile); }

bool IsMovieName(const QString& hostFile) {
  return QFileInfo(hostFile).suffix().compare("dll", Qt::CaseInsensitive) == 0;
}

QString HostFileOf(const QUrl& url) {
  const QString scheme = url.scheme();
  if (scheme != kPageScheme && scheme != kMovieScheme) return {};
  return url.path(QUrl::FullyDecoded);
}

}  // namespace velora::platform::qt
