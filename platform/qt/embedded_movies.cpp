/*
 * Puts movie frames in place of embedding elements and works out the URL that shows a requested
 * movie. The injected script runs inside the page and writes the loop and play values into the
 * frame's URL; EmbeddedMovieUrl takes such a query, looks at the file's first bytes and gives
 * either the file's own URL or the player's host page with the movie named in its query. The host
 * page is looked up in a folder held for the whole process, so the folder has to be set before an
 * SWF movie is asked for.
 */
#include "platform/qt/embedded_movies.h"

#include <QDir>
#include <QFile>

#include "platform/formats/movie_file.h"
#include "platform/qt/program_script.h"
#include "platform/qt/web_confinement.h"
#include "platform/qt/web_engine_setup.h"

namespace velora::platform::qt {
namespace {

QString& PlayerFolder() {
  static QString folder;
  return folder;
}

// Goes by the first 8 bytes, not by the name. A file that cannot be opened is judged by an empty
// head.
bool IsSwf(const QString& realMovie) {
  QFile file(realMovie);
  const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray();
  return MovieKindOf({head.constData(), size_t(head.size())}) == MovieKind::Swf;
}

}  // namespace

void SetEmbeddingPlayerFolder(const QString& hostFolder) { PlayerFolder() = hostFolder; }

// The query comes as a copy, so the caller's own does not gain the movie item.
QUrl SwfHostUrl(const QString& hostPage, const QString& movieFile, QUrlQuery query) {
  QUrl url = MovieUrl(hostPage);
  query.addQueryItem("movie", QString::fromUtf8(MovieUrl(movieFile).toEncoded()));
  url.setQuery(query);
  return url;
}

QUrl EmbeddedMovieUrl(const QString& realMovie, const QUrlQuery& parameters) {
  if (!IsSwf(realMovie)) return MovieUrl(realMovie);
  // An unset folder and a host page that the confinement does not give back both end as an empty
  // path, so one test below covers the two.
  const QString hostPage =
      PlayerFolder().isEmpty()
          ? QString()
          : WebConfinement::instance().movieFile(QDir(PlayerFolder()).filePath("host.html"));
  if (hostPage.isEmpty()) return QUrl("about:blank");
  QUrlQuery query;
  query.addQueryItem("embedded", "1");
  // Only these two items pass from the request to the player: loop=false&x=1 leaves
  // embedded=1&loop=false, to which SwfHostUrl adds the movie.
  for (const char* name : {"loop", "play"})
    if (parameters.hasQueryItem(name)) query.addQueryItem(name, parameters.queryItemValue(name));
  return SwfHostUrl(hostPage, realMovie, query);
}

// Waits for DocumentReady because the elements must be parsed before they can be found. They are
// walked in document order, so an outer object is replaced before an embed inside it. A width of
// 200 becomes 200px and 50% stays as it is; without one the measured box counts, or 300 by 150
// where that is zero.
QWebEngineScript EmbeddedMoviesScript() {
  return ProgramScript("velora-embedded-movies", QWebEngineScript::DocumentReady, R"(
    (function () {
      function isMovie(name) { return /\.dll(?:[?#]|$)/i.test(name || ''); }
      function params(element) {
        var found = {};
        if (element.localName === 'object')
          element.querySelectorAll('param').forEach(function (p) {
            found[(p.getAttribute('name') || '').toLowerCase()] = p.getAttribute('value');
          });
        return found;
      }
      function attribute(element, name) {
        var value = element.getAttribute(name);
        return value !== null ? value : params(element)[name];
      }
      function sourceOf(element) {
        if (element.localName !== 'object') return element.getAttribute('src');
        var named = params(element);
        return element.getAttribute('data') || named.movie || named.src;
      }
      function size(value) { return /^\d+$/.test(value || '') ? value + 'px' : value; }
      document.querySelectorAll('embed, object, iframe').forEach(function (element) {
        // An element inside one replaced already is gone with it.
        var source = sourceOf(element);
        if (!element.isConnected || !isMovie(source)) return;
        var box = element.getBoundingClientRect();
        var url = new URL(source, document.baseURI);
        ['loop', 'play'].forEach(function (name) {
          var value = attribute(element, name);
          if (value !== null && value !== undefined) url.searchParams.set(name, String(value).toLowerCase());
        });
        var frame = document.createElement('iframe');
        frame.setAttribute('sandbox', 'allow-scripts allow-same-origin');
        ['id', 'class', 'style', 'align', 'title'].forEach(function (name) {
          if (element.hasAttribute(name)) frame.setAttribute(name, element.getAttribute(name));
        });
        frame.style.border = '0';
        frame.style.width = size(element.getAttribute('width')) || (box.width || 300) + 'px';
        frame.style.height = size(element.getAttribute('height')) || (box.height || 150) + 'px';
        frame.src = url.href;
        element.replaceWith(frame);
      });
    })();)");
}

}  // namespace velora::platform::qt
