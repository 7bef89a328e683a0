#pragma once
// Qt WebEngine as browsers and movie players need it.
#include <QString>
#include <QUrl>

class QWebEngineProfile;

namespace velora::platform::qt {

// Before the QApplication is made: turns Chromium's sandbox off when the
// process runs as root (Chromium refuses to start otherwise) and registers
// the movie scheme.
void PrepareWebEngine();

// Once, after the QApplication: pages from local files may load local
// pictures but nothing from the network; movies are served as HTML whatever
// their file name ends in.
void ConfigureWebEngine();

// The movie scheme: movie files and the files beside and below them.
inline constexpr char kMovieScheme[] = "velora-movie";
QUrl MovieUrl(const QString& hostFile);
// Lets movies be served from this folder and the folders below it.
void AllowMovieFolder(const QString& hostFolder);

}  // namespace velora::platform::qt
