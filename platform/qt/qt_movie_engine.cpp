#include "platform/qt/qt_movie_engine.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWidget>
#include <set>

#include "platform/qt/canvas/display_fonts.h"
#include "platform/qt/canvas/qt_canvas_surface.h"
#include "platform/qt/embedded_movies.h"
#include "platform/qt/program_script.h"
#include "platform/qt/qt_toolkit.h"
#include "platform/qt/web_confinement.h"
#include "platform/qt/web_engine_setup.h"

namespace velora::platform::qt {
namespace {

// Marks the console lines that carry a command, so a movie's own logging is
// never taken for one.
const QString& CommandMark() {
  static const QString mark =
      "velora-fscommand:" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ":";
  return mark;
}

// A script of the program in the movie's own world, on its main frame only.
QWebEngineScript MovieScript(const QString& name, QWebEngineScript::InjectionPoint point,
                             const QString& source) {
  QWebEngineScript script;
  script.setName(name);
  script.setInjectionPoint(point);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(source);
  return script;
}

QWebEngineScript BridgeScript() {
  // The mark is letters, digits, '-' and ':' only: safe inside quotes.
  return MovieScript("velora-fscommand", QWebEngineScript::DocumentCreation,
                     QString(R"(
    window.fscommand = function (command, args) {
      console.log('%1' + JSON.stringify([String(command), args === undefined ? '' : String(args)]));
    };
    window.veloraReadyState = function (state) {
      if (state === 3) console.log('%1' + JSON.stringify([3, location.href]));
    };)")
                         .arg(CommandMark()));
}

// Movies never write the clipboard: a copy or cut, even on the learner's
// click, is stopped before any listener of the movie's sees it, and the
// selection it would copy is dropped. From the program's own world, in every
// frame, before the movie's first script; a frame the movie makes and writes
// into at once (about:blank) is guarded as soon as it is in the document, as
// the engine may not have run this script in it yet.
QWebEngineScript NoClipboardScript() {
  return ProgramScript("velora-no-clipboard", QWebEngineScript::DocumentCreation, R"(
    function veloraStopCopies(win) {
      if (!win || win.veloraNoClipboard) return;
      win.veloraNoClipboard = true;
      ['copy', 'cut'].forEach(function (type) {
        win.addEventListener(type, function (event) {
          event.stopImmediatePropagation();
          event.preventDefault();
          var selection = win.getSelection();
          if (selection) selection.removeAllRanges();
          var active = win.document.activeElement;
          if (active && typeof active.setSelectionRange === 'function') {
            try { active.setSelectionRange(0, 0); } catch (e) {}
          }
        }, true);
      });
    }
    veloraStopCopies(window);
    function veloraGuardFrames(node) {
      if (!node || !node.querySelectorAll) return;
      var frames = [node].concat(Array.prototype.slice.call(node.querySelectorAll('iframe,frame')));
      frames.forEach(function (frame) {
        if (frame.tagName !== 'IFRAME' && frame.tagName !== 'FRAME') return;
        try { veloraStopCopies(frame.contentWindow); } catch (e) {}
        frame.addEventListener('load', function () {
          try { veloraStopCopies(frame.contentWindow); } catch (e) {}
        });
      });
    }
    new MutationObserver(function (changes) {
      changes.forEach(function (change) {
        Array.prototype.forEach.call(change.addedNodes, veloraGuardFrames);
      });
    }).observe(document, {childList: true, subtree: true});)");
}

// The movie's animations at the classic movie rate of 12 frames a second:
// each one that runs is paused and moved on by hand every frame, so the
// engine draws 12 frames a second instead of the screen's 60, and none while
// the movie is hidden or the program has been at rest (no input) for
// kRestMs: the clock then stands still until wake(). movie.stop() holds them
// where they are until movie.play().
constexpr int kRestMs = 10000;

QWebEngineScript FrameClockScript() {
  return MovieScript("velora-frame-clock", QWebEngineScript::DocumentReady,
                     QString(R"(
    (function () {
      if (!document.getAnimations) return;
      var stopped = false, last = performance.now(), restAt = last + %1;
      window.veloraFrameClock = { wake: function () { restAt = performance.now() + %1; } };
      var movie = window.movie;
      if (movie && typeof movie.play === 'function' && typeof movie.stop === 'function') {
        var play = movie.play, stop = movie.stop;
        movie.play = function () { stopped = false; return play.apply(movie, arguments); };
        movie.stop = function () { stopped = true; return stop.apply(movie, arguments); };
      }
      setInterval(function () {
        var now = performance.now(), step = now - last;
        last = now;
        if (document.hidden || now >= restAt) return;
        document.getAnimations().forEach(function (a) {
          if (a.playState === 'running') {
            a.pause();
            a.veloraFrameClock = true;
          } else if (a.veloraFrameClock && !stopped && a.playState === 'paused') {
            a.currentTime += step;
          }
        });
      }, 1000 / 12);
    })();)")
                         .arg(kRestMs));
}

// Input anywhere in the program wakes every movie's clock (at most once a
// second: a mouse sends many moves).
class InputWatch : public QObject {
 public:
  static InputWatch& instance() {
    static InputWatch* watch = [] {
      auto* made = new InputWatch;
      qApp->installEventFilter(made);
      return made;
    }();
    return *watch;
  }
  std::set<QtMovieEngine*> engines;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::KeyPress:
        for (QtMovieEngine* engine : engines) engine->notePress(watched);
        [[fallthrough]];
      case QEvent::MouseMove:
      case QEvent::Wheel:
        if (!sinceWake_.isValid() || sinceWake_.elapsed() >= 1000) {
          sinceWake_.start();
          for (QtMovieEngine* engine : engines) engine->wake();
        }
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QElapsedTimer sinceWake_;
};

QByteArray ReadMovieFile(const QString& hostFile, qint64 bytes) {
  QFile file(hostFile);
  return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

std::string_view View(const QByteArray& bytes) { return {bytes.constData(), size_t(bytes.size())}; }

QString CssColour(const QColor& colour) { return "'" + colour.name(QColor::HexRgb) + "'"; }

// What a frame inside a movie may load.
bool IsOwnScheme(const QUrl& url) {
  const QString scheme = url.scheme();
  return scheme == kMovieScheme || scheme == "about" || scheme == "data" || scheme == "blob";
}

// What a host file holds: HTML, a playable SWF movie, or no movie.
MovieKind PlayableMovieKind(const QString& hostFile) {
  const MovieKind kind = MovieKindOf(View(ReadMovieFile(hostFile, 1024)));
  if (kind != MovieKind::Swf) return kind;
  const QByteArray whole = ReadMovieFile(hostFile, qint64(kMaxMovieBytes) + 1);
  return SwfProblem(View(whole)).empty() ? MovieKind::Swf : MovieKind::NotAMovie;
}

}  // namespace

MoviePage::MoviePage(QtMovieEngine& engine, QObject* parent)
    : QWebEnginePage(parent), engine_(&engine) {
  ConfineSettings(*settings());
  // A movie's sounds play from its start, as in the Flash control.
  settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  scripts().insert(BridgeScript());
  scripts().insert(FrameClockScript());
  scripts().insert(NoClipboardScript());
}

void MoviePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                         const QString&) {
  if (!engine_ || !message.startsWith(CommandMark())) return;
  const QJsonArray parts =
      QJsonDocument::fromJson(message.mid(CommandMark().size()).toUtf8()).array();
  if (parts.size() != 2) return;
  if (parts[0].isString()) {
    engine_->command(parts[0].toString(), parts[1].toString());
  } else if (parts[0].toInt() == kMovieNotLoaded && engine_->isOwnLoad(QUrl(parts[1].toString()))) {
    // Only the page of the movie loaded last speaks for it.
    engine_->playerCannotPlay();
  }
}

bool MoviePage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
  // A movie stays where the player put it.
  if (!isMainFrame) return IsOwnScheme(url);
  return engine_ && engine_->isOwnLoad(url);
}

QWebEnginePage* MoviePage::createWindow(WebWindowType) { return nullptr; }

QtMovieEngine::QtMovieEngine(QtToolkit& toolkit, MoviePlayer& player, WebHost& host)
    : toolkit_(toolkit), player_(player), host_(&host) {
  QObject::connect(&host, &WebHost::shown, &host, [this] { startPending(); });
  InputWatch::instance().engines.insert(this);
}

QtMovieEngine::~QtMovieEngine() {
  InputWatch::instance().engines.erase(this);
  *alive_ = false;
  if (host_) QObject::disconnect(host_, nullptr, nullptr, nullptr);
  if (!page_) return;
  page_->detach();
  QObject::disconnect(page_, nullptr, nullptr, nullptr);
}

void QtMovieEngine::load(const std::string& moviePath) {
  pending_.clear();
  ready_ = false;
  const WebConfinement& confinement = WebConfinement::instance();
  const QString file = confinement.movieFile(toolkit_.hostPath(moviePath));
  kind_ = file.isEmpty() ? MovieKind::NotAMovie : PlayableMovieKind(file);
  // The SWF player's host page is served as movies are, from the movie folder.
  const QString hostPage =
      kind_ == MovieKind::Swf && !toolkit_.swfPlayerFolder().isEmpty()
          ? confinement.movieFile(QDir(toolkit_.swfPlayerFolder()).filePath("host.html"))
          : QString();
  if (kind_ == MovieKind::Swf && hostPage.isEmpty()) kind_ = MovieKind::NotAMovie;
  readyState_ = kind_ == MovieKind::NotAMovie ? kMovieNotLoaded : kMovieLoaded;
  // Nothing to load in place of a movie that is not one, unless a page shows.
  if (kind_ == MovieKind::Html) pendingUrl_ = MovieUrl(file);
  else if (kind_ == MovieKind::Swf) pendingUrl_ = SwfHostUrl(hostPage, file);
  else pendingUrl_ = page_ ? QUrl("about:blank") : QUrl();
  if (host_ && host_->isVisible()) startPending();
}

void QtMovieEngine::startPending() {
  if (pendingUrl_.isEmpty() || !host_) return;
  QWebEngineView& view = host_->ensureView([this](QWebEngineView& shown) {
    page_ = new MoviePage(*this, &shown);
    page_->setBackgroundColor(background_);
    QObject::connect(page_, &QWebEnginePage::loadFinished, page_,
                     [this](bool ok) { loadFinished(ok); });
    return page_.data();
  });
  view.setContextMenuPolicy(menu_ ? Qt::DefaultContextMenu : Qt::NoContextMenu);
  loaded_ = std::exchange(pendingUrl_, QUrl());
  view.load(loaded_);
}

void QtMovieEngine::setLoop(bool loop) {
  run(QString("if (typeof movie.loop === 'function') movie.loop(%1); else movie.loop = %1;")
          .arg(loop ? "true" : "false"));
}

void QtMovieEngine::setMenu(bool menu) {
  menu_ = menu;
  if (host_ && host_->view())
    host_->view()->setContextMenuPolicy(menu ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

void QtMovieEngine::setBackground(Colour colour) {
  background_ = ToQColor(colour);
  backgroundSet_ = true;
  if (page_) page_->setBackgroundColor(background_);
}

void QtMovieEngine::play() { run("if (typeof movie.play === 'function') movie.play();"); }

void QtMovieEngine::gotoFrame(int frame) {
  run(QString("if (typeof movie.gotoFrame === 'function') movie.gotoFrame(%1);").arg(frame));
}

void QtMovieEngine::run(const QString& script) {
  const QString guarded = "if (typeof movie === 'object' && movie) { " + script + " }";
  if (ready_ && page_) page_->runJavaScript(guarded);
  else pending_ << guarded;
}

void QtMovieEngine::loadFinished(bool ok) {
  if (!ok || !page_ || page_->url() != loaded_) return;
  ready_ = true;
  QStringList scripts = std::exchange(pending_, {});
  if (kind_ == MovieKind::Swf) {
    // The player's settings as they stand now, for the movie's first frame.
    scripts.prepend(
        QString("movie.menu(%1); movie.background(%2);")
            .arg(menu_ ? "true" : "false", backgroundSet_ ? CssColour(background_) : "null"));
    scripts << "movie.start();";
  }
  for (const QString& script : scripts) page_->runJavaScript(script);
}

void QtMovieEngine::wake() {
  if (ready_ && page_)
    page_->runJavaScript("if (window.veloraFrameClock) window.veloraFrameClock.wake();");
}

void QtMovieEngine::notePress(QObject* target) {
  auto* widget = qobject_cast<QWidget*>(target);
  QWidget* view = host_ ? host_->view() : nullptr;
  if (widget && view && (widget == view || view->isAncestorOf(widget))) sincePress_.start();
}

bool QtMovieEngine::takeLearnerPress() {
  const bool recent = sincePress_.isValid() && sincePress_.elapsed() <= kLearnerPressMs;
  sincePress_.invalidate();
  return recent;
}

void QtMovieEngine::playerCannotPlay() { readyState_ = kMovieNotLoaded; }

void QtMovieEngine::command(const QString& command, const QString& args) {
  // On the next turn, out of the engine's callback: a command may open a
  // modal box, and the engine must not wait on it.
  toolkit_.post([this, alive = alive_, command = AnsiBytes(command), args = AnsiBytes(args)] {
    if (*alive) player_.raiseFSCommand(command, args);
  });
}

}  // namespace velora::platform::qt
