/*
 * Reports clicks on links from a page to the program, with a script as the sending end and a
 * parser as the receiving end. In every frame the script rewrites the clicked link's escapes; in
 * the top one it also prints the mark followed by JSON. ReadLinkPlaces takes only lines with the
 * same mark and checks each value it uses. Both ends share one limit on the number of other links,
 * so the script's own reports stay within what the reader accepts.
 */
#include "platform/qt/link_names.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/qt/program_script.h"

namespace velora::platform::qt {

namespace {

// Far more links than a lesson page has, and places far beyond any view:
// a line past them is not the handler's.
constexpr qsizetype kMaxLinks = 1000;
constexpr int kMaxCoordinate = 1000000;

// A value that is not an array reads as an empty one and fails the size test.
std::optional<PixelRect> ReadRect(const QJsonValue& value) {
  const QJsonArray box = value.toArray();
  if (box.size() != 4) return std::nullopt;
  int numbers[4];
  for (int i = 0; i < 4; ++i) {
    // An element that is not a number reads as 1000001, just past the limit, so the range test
    // turns it down too. That test must come before the cast, since converting a double outside
    // the range of int is undefined.
    const double number = box[i].toDouble(kMaxCoordinate + 1.0);
    if (number < -kMaxCoordinate || number > kMaxCoordinate) return std::nullopt;
    numbers[i] = int(number);
  }
  return PixelRect{numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace

// The map keeps each link's name as first seen, so a second click starts from it again: ka%201
// becomes ka%25201 both times, not ka%2525201. The listener captures, so it runs before handlers
// on the link itself. The mark is pasted into a quoted string and must hold no quote or backslash.
QWebEngineScript LinkNamesScript(const QString& placesMark) {
  return ProgramScript("velora-link-names", QWebEngineScript::DocumentCreation,
                       QString(R"(
    (function () {
      var written = new WeakMap();
      var box = function (r) { return [r.left, r.top, r.width, r.height].map(Math.round); };
      var shown = function (r) {
        return r.width > 0 && r.height > 0 && r.right > 0 && r.bottom > 0 &&
               r.left < innerWidth && r.top < innerHeight;
      };
      var links = 'a[href], area[href]';
      document.addEventListener('click', function (event) {
        var link = event.target instanceof Element && event.target.closest(links);
        if (!link) return;
        if (!written.has(link)) written.set(link, link.getAttribute('href'));
        var name = written.get(link);
        if (name.indexOf('%') >= 0) link.setAttribute('href', name.replace(/%/g, '%25'));
        if (window !== window.top) return;
        var others = [];
        document.querySelectorAll(links).forEach(function (other) {
          if (other === link || others.length >= @MAX@) return;
          var place = other.getBoundingClientRect();
          if (shown(place)) others.push(box(place));
        });
        console.log('@MARK@' + JSON.stringify(
            {href: link.href, link: box(link.getBoundingClientRect()), others: others}));
      }, true);
    })();)")
                           .replace("@MAX@", QString::number(kMaxLinks))
                           .replace("@MARK@", placesMark));
}

std::optional<FollowedLink> ReadLinkPlaces(const QString& placesMark, const QString& line) {
  // Every line starts with an empty mark, so that case is refused first.
  if (placesMark.isEmpty() || !line.startsWith(placesMark)) return std::nullopt;
  // Text that is no JSON object gives an empty one, which fails the test for href below.
  const QJsonObject report = QJsonDocument::fromJson(line.mid(placesMark.size()).toUtf8()).object();
  const std::optional<PixelRect> link = ReadRect(report.value("link"));
  const QJsonArray others = report.value("others").toArray();
  if (!report.value("href").isString() || !link || others.size() > kMaxLinks) return std::nullopt;
  FollowedLink followed{report.value("href").toString(), {*link, {}}};
  for (const QJsonValue& other : others) {
    const std::optional<PixelRect> place = ReadRect(other);
    // One bad place drops the whole report.
    if (!place) return std::nullopt;
    followed.places.others.push_back(*place);
  }
  return followed;
}

}  // namespace velora::platform::qt
