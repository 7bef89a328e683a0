/*
 * Resolves each requested host path to its canonical form and grants it only when it lies below a
 * folder stored in that same form. setMovieFolder and allowPageDocument store the folders;
 * movieFile and pageFile test against them and return an empty string as refusal. Folders are
 * resolved when stored, so a file layer set later does not change them.
 */
#include "platform/qt/web_confinement.h"

#include <QDir>
#include <QFileInfo>

#include "platform/host/file_system.h"

namespace velora::platform::qt {
namespace {

// The real path (symlinks resolved) of what a host path names, through the
// file layer when there is one.
QFileInfo Resolved(const FileSystem* files, const QString& hostPath) {
  if (hostPath.isEmpty()) return {};
  const QString clean = QDir::cleanPath(hostPath);
  if (files) {
    const auto windows = files->fromHost(clean.toStdString());
    const auto host = windows ? files->toHost(*windows) : std::nullopt;
    if (!host) return {};
    // canonicalFilePath is empty for a missing file, so the result then passes neither isFile nor
    // isDir.
    return QFileInfo(QFileInfo(QString::fromStdString(host->string())).canonicalFilePath());
  }
  return QFileInfo(QFileInfo(clean).canonicalFilePath());
}

}  // namespace

WebConfinement& WebConfinement::instance() {
  static WebConfinement confinement;
  return confinement;
}

QString WebConfinement::realFile(const QString& hostPath) const {
  const QFileInfo info = Resolved(files_, hostPath);
  return info.isFile() ? info.filePath() : QString();
}

QString WebConfinement::realFolder(const QString& hostPath) const {
  const QFileInfo info = Resolved(files_, hostPath);
  return info.isDir() ? info.filePath() : QString();
}

bool WebConfinement::Within(const QString& realPath, const QString& realFolder) {
  if (realPath.isEmpty() || realFolder.isEmpty()) return false;
  // The added slash keeps siblings out: with /a/Data, /a/Data/x.dll passes and /a/Database/x.dll
  // does not.
  return realPath.startsWith(realFolder.endsWith('/') ? realFolder : realFolder + '/');
}

void WebConfinement::setMovieFolder(const QString& hostFolder) {
  // A missing folder leaves this empty, and Within then refuses every movie.
  movieFolder_ = realFolder(hostFolder);
}

QString WebConfinement::movieFile(const QString& hostPath) const {
  const QString real = realFile(hostPath);
  return Within(real, movieFolder_) ? real : QString();
}

QString WebConfinement::allowPageDocument(const QString& hostPath) {
  QString real = realFile(hostPath);
  if (real.isEmpty()) return {};
  const QString folder = QFileInfo(real).path();
  pageFolders_.insert(folder);
  // For /c/Lessons/a.htm this is /c/Images; for a symlinked document it is the folder beside the
  // target's.
  const QString pictures = realFolder(QDir(folder).filePath("../Images"));
  if (!pictures.isEmpty()) pageFolders_.insert(pictures);
  return real;
}

QString WebConfinement::pageFile(const QString& hostPath) const {
  QString real = realFile(hostPath);
  for (const QString& folder : pageFolders_)
    if (Within(real, folder)) return real;
  return {};
}

}  // namespace velora::platform::qt
