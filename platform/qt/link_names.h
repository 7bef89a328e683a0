#pragma once
// A link's name reaches the program as the page wrote it. The engine keeps a
// written escape ("ka%201") in the URL it navigates to, where an unescaped
// name ("ka 1") gets the same escape: the two could not be told apart. A
// script of the program's own world escapes each '%' of a link's written name
// as it is followed, so the URL's escapes, undone, give back what was
// written.
#include <QWebEngineScript>

namespace velora::platform::qt {

QWebEngineScript LinkNamesScript();

}  // namespace velora::platform::qt
