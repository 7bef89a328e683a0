#pragma once
// The program's own handler of link clicks in a page, a script of its own
// world (which the page's policy does not bind):
// - A link's name reaches the program as the page wrote it. The engine keeps
//   a written escape ("ka%201") in the URL it navigates to, where an
//   unescaped name ("ka 1") gets the same escape: the two could not be told
//   apart. The handler escapes each '%' of a link's written name as it is
//   followed, so the URL's escapes, undone, give back what was written.
// - In the top document it tells where the link lies and where the page's
//   other links lie: a console line starting with placesMark (a mark the
//   browser makes, which movies in the page's frames never see), then
//   {"href": the link's URL, "link": [left, top, width, height], "others":
//   [[...], ...]} in pixels of the page's view, the others those it shows.
//   The line comes before the navigation it belongs to.
#include <QString>
#include <QWebEngineScript>
#include <optional>

#include "platform/browser.h"

namespace velora::platform::qt {

QWebEngineScript LinkNamesScript(const QString& placesMark);

// A console line of the handler, read: the link's URL and the places; none
// for any other line or one that does not hold them.
struct FollowedLink {
  QString href;
  LinkPlaces places;
};
std::optional<FollowedLink> ReadLinkPlaces(const QString& placesMark, const QString& line);

}  // namespace velora::platform::qt
