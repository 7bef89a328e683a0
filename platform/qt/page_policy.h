#pragma once
// What a lesson or index document may do, by the policy it is served with:
// it shows its own scheme's pictures, styles, fonts and sounds and frames of
// the page and movie schemes, and nothing else. None of its scripts runs
// (inline, handlers, javascript: URLs, workers), it embeds no object and
// opens no connection. Its links, refreshes and forms are navigations, which
// the browser asks about and confines. The program's own scripts run in a
// world of their own, which the policy does not bind.
#include <QByteArray>
#include <QString>

class QWebEngineUrlRequestJob;

namespace velora::platform::qt {

// An HTML document with the policy, as a <meta http-equiv>, placed before
// anything of its own that could run: after a byte order mark and a document
// type, before every other element.
QByteArray WithPagePolicy(const QByteArray& html);

// An HTML file (by its name), served with the policy.
bool IsHtmlFile(const QString& hostFile);
void ServeWithPagePolicy(QWebEngineUrlRequestJob* job, const QString& realFile);

// A file whose type could run scripts of its own as a document but cannot
// carry the policy (SVG, XHTML, XML): never shown as a page or a frame.
bool IsScriptableWithoutPolicy(const QString& hostFile);

}  // namespace velora::platform::qt
