#pragma once
// Qt WebEngine as browsers and movie players need it.
#include <QString>
#include <QUrl>

class QWebEngineSettings;

namespace velora::platform::qt {

// Lesson pages and movies are course content, outside input. Pages are shown
// as documents: no script of theirs runs, by the policy they are served with
// (page_policy.h). Movies, and frames of the movie scheme in pages, run their
// scripts. Neither
// reaches the network (WebRTC included), reads a file: URL or starts another
// program; what files they read is decided by WebConfinement.

// Before the QApplication is made: turns Chromium's sandbox off when the
// process runs as root (Chromium refuses to start otherwise), cuts the engine
// off the network (every host name resolves to nothing, the proxy is one that
// does not exist, WebRTC may use no UDP of its own) and registers the page
// and movie schemes.
void PrepareWebEngine();

// Once, after the QApplication: chooses how the views draw (render_path.h),
// installs the scheme handlers, a request filter that lets only the
// program's own schemes through, and the confined settings as the profile's
// defaults.
void ConfigureWebEngine();

// What every page and movie is allowed: no file: or remote access, no
// unknown schemes, no plug-ins, no windows, no clipboard, no drops.
void ConfineSettings(QWebEngineSettings& settings);

// The page scheme: lesson pages and their pictures.
inline constexpr char kPageScheme[] = "velora-page";
QUrl PageUrl(const QString& hostFile);
// The movie scheme: movie files and the files beside and below them in the
// movie folder.
inline constexpr char kMovieScheme[] = "velora-movie";
QUrl MovieUrl(const QString& hostFile);
// The host file a URL of either scheme names (empty for other URLs).
QString HostFileOf(const QUrl& url);
// A ".dll" file is a movie: a page's comes under the movie scheme's rules.
bool IsMovieName(const QString& hostFile);

}  // namespace velora::platform::qt
