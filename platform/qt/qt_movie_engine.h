#pragma once
// A movie player on a QWebEngineView. A movie is an HTML document or a Flash
// (SWF) movie, told apart by content (both are saved under ".Dll" names). An
// HTML movie is the page itself; an SWF movie plays in the SWF player's host
// page (swf_player/host.html, in the player's folder), which gives it the
// same `movie` object. The player gives the page a global
// fscommand(command, args) that raises the control's FSCommand, and reaches
// the page's `movie` object when it has one:
//   play()       -> movie.play()
//   gotoFrame(n) -> movie.gotoFrame(n)
//   setLoop(b)   -> movie.loop(b) when loop is a function, else movie.loop = b
// Calls made before the page has loaded run, in order, once it has,
// and, for SWF movies, movie.menu(b) and movie.background(colour) with the
// player's settings, then movie.start(), once the page has loaded.
// The ready state is 4 for an HTML document or a sound SWF file, 3 for a
// missing file, a damaged SWF file or anything else; it turns 3 when the
// SWF player says it cannot play the movie. Movies are served only from
// the movie folder, the program folder's Data (WebConfinement); they run their
// scripts but reach no file: URL, no network and no WebRTC. Their commands
// are raised on the next turn of the event loop, never inside the engine's
// callback. A movie loads once its
// player is on screen: movies of windows loaded hidden cost nothing until
// they are shown. Animations run at 12 frames a second, and stand still while
// the movie is hidden and after ten seconds without input to the program.
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QWebEnginePage>
#include <memory>
#include <string>

#include "platform/formats/movie_file.h"
#include "platform/movie_player.h"
#include "platform/qt/web_host.h"

namespace velora::platform::qt {

class QtToolkit;
class QtMovieEngine;

class MoviePage : public QWebEnginePage {
  Q_OBJECT
 public:
  MoviePage(QtMovieEngine& engine, QObject* parent);
  void detach() { engine_ = nullptr; }

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int line, const QString& source) override;
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;

 private:
  QtMovieEngine* engine_;
};

class QtMovieEngine : public MovieEngine {
 public:
  QtMovieEngine(QtToolkit& toolkit, MoviePlayer& player, WebHost& host);
  ~QtMovieEngine() override;

  void load(const std::string& moviePath) override;
  void setLoop(bool loop) override;
  void setMenu(bool menu) override;
  void setBackground(Colour colour) override;
  void play() override;
  void gotoFrame(int frame) override;
  int readyState() const override { return readyState_; }
  bool takeLearnerPress() override;

  // From the page.
  void command(const QString& command, const QString& args);
  // The learner did something: the movie's animations go on if they rested.
  void wake();
  // A mouse button or key pressed on some widget: noted when it is this
  // movie's view.
  void notePress(QObject* target);
  void playerCannotPlay();
  bool isOwnLoad(const QUrl& url) const { return url == loaded_; }

 private:
  void run(const QString& script);
  void loadFinished(bool ok);
  // Loads the movie asked for last, now that the player is on screen.
  void startPending();

  QtToolkit& toolkit_;
  MoviePlayer& player_;
  QPointer<WebHost> host_;
  QPointer<MoviePage> page_;
  QUrl pendingUrl_;  // to load once shown
  QUrl loaded_;
  QElapsedTimer sincePress_;  // invalid: no press to take
  bool menu_ = true;
  QColor background_ = Qt::white;
  MovieKind kind_ = MovieKind::NotAMovie;
  bool backgroundSet_ = false;  // else an SWF movie shows its own
  bool ready_ = false;          // the page has loaded: scripts run at once
  QStringList pending_;
  int readyState_ = kMovieNotLoaded;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velora::platform::qt
