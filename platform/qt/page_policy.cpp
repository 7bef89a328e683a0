/*
 * Writes a content security policy into HTML on its way to the engine and tells by a file's name
 * how it may be served. ServeWithPagePolicy reads the whole file, has the policy element inserted
 * near its start and replies from memory.
 */
#include "platform/qt/page_policy.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QWebEngineUrlRequestJob>

#include "platform/qt/web_engine_setup.h"

namespace velora::platform::qt {
namespace {

QByteArray PolicyElement() {
  // default-src covers scripts, objects, connections, workers and prefetches.
  static const QByteArray element =
      QByteArray(
          "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
          "img-src 'self' data:; style-src 'self' 'unsafe-inline'; font-src 'self' data:; "
          "media-src 'self'; frame-src 'self' ") +
      kMovieScheme + ":\">";
  return element;
}

QString MimeName(const QString& hostFile) {
  return QMimeDatabase().mimeTypeForFile(hostFile, QMimeDatabase::MatchExtension).name();
}

}  // namespace

QByteArray WithPagePolicy(const QByteArray& html) {
  // A document type before the policy keeps the page's rendering mode; it
  // runs nothing.
  static const QRegularExpression lead(R"(^(\x{EF}\x{BB}\x{BF})?\s*(<!doctype[^<>]*>)?)",
                                       QRegularExpression::CaseInsensitiveOption);
  // Latin-1 makes one character of each byte, so the matched length is also a byte offset: a byte
  // order mark and "<!doctype html>" give 3 + 15 = 18. Each part of the pattern is optional, so
  // without them the policy goes to the front. A document type that does not end within 1024 bytes
  // is not passed over.
  const qsizetype at = lead.match(QString::fromLatin1(html.left(1024))).capturedLength();
  return html.left(at) + PolicyElement() + html.mid(at);
}

bool IsHtmlFile(const QString& hostFile) {
  const QString suffix = QFileInfo(hostFile).suffix().toLower();
  return suffix == "htm" || suffix == "html" || MimeName(hostFile) == "text/html";
}

void ServeWithPagePolicy(QWebEngineUrlRequestJob* job, const QString& realFile) {
  QFile file(realFile);
  if (realFile.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // The job owns the buffer, which must outlive this function because the engine reads the reply
  // after the return.
  auto* page = new QBuffer(job);
  page->setData(WithPagePolicy(file.readAll()));
  page->open(QIODevice::ReadOnly);
  job->reply("text/html", page);
}

bool IsScriptableWithoutPolicy(const QString& hostFile) {
  // Parts of the type's name are enough: application/xhtml+xml counts through its "xml".
  const QString type = MimeName(hostFile);
  return type.contains("xml") || type.contains("svg") || type.contains("xsl");
}

}  // namespace velora::platform::qt
