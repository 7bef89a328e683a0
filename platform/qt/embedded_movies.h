#pragma once
// Movies a page embeds (<embed>, <object> or <iframe> naming a ".dll"): each
// shows in a frame of the movie scheme at the element's size, with its
// scripts but with no command bridge, and sandboxed so that it cannot move
// the page. An SWF movie plays through the SWF player's host page at once,
// looping, unless the element's loop or play parameter is false.
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QWebEngineScript>

namespace velora::platform::qt {

// The SWF player's folder for embedded movies (the movie players are told
// theirs apiece); empty: embedded SWF movies show nothing.
void SetEmbeddingPlayerFolder(const QString& hostFolder);

// The host page of an SWF movie with the movie's URL (and what else is
// given) as its query.
QUrl SwfHostUrl(const QString& hostPage, const QString& movieFile, QUrlQuery query = {});

// Where a page's request for a movie file goes: an HTML movie as it is, an
// SWF movie through the player's host page with the element's loop and play
// parameters (the request's query).
QUrl EmbeddedMovieUrl(const QString& realMovie, const QUrlQuery& parameters);

// The script, in the program's own world of every frame of a page, that puts
// a movie frame in place of every element embedding a movie.
QWebEngineScript EmbeddedMoviesScript();

}  // namespace velora::platform::qt
