#pragma once
// Which host files the web engine's schemes serve. Lesson pages and movies
// are course content, outside input: this is the one place that decides what
// they may read, for every scheme handler that serves them.
// - Movies: files in the movie folder (the program folder's Data) or below it.
// - Pages: the documents the browsers were let to, the files in and below
//   their folders, and those in and below the Images folder beside them.
// Every judgement is on the real path: the name is resolved through the file
// layer (a component not there as written is matched without regard to letter
// case, as Windows does), symlinks are resolved, and only regular files pass.
#include <QSet>
#include <QString>

namespace velora::platform {
class FileSystem;
}

namespace velora::platform::qt {

class WebConfinement {
 public:
  // The one set of rules of the process (the schemes are registered for the
  // whole process).
  static WebConfinement& instance();

  // The file layer names are resolved through; null: host names as they are.
  void setFileLayer(const FileSystem* files) { files_ = files; }
  const FileSystem* fileLayer() const { return files_; }

  // Movies come from this folder and below; nothing before it is set.
  void setMovieFolder(const QString& hostFolder);
  // The real path of a movie file the movie scheme may serve; empty when it
  // is missing or lies outside the movie folder.
  QString movieFile(const QString& hostPath) const;

  // A document a browser was let to: it, its folder and the Images folder
  // beside that become readable for pages. Its real path, empty when missing.
  QString allowPageDocument(const QString& hostPath);
  // The real path of a file the page scheme may serve, or empty.
  QString pageFile(const QString& hostPath) const;

 private:
  // The real path of an existing regular file, resolved through the file
  // layer; empty otherwise.
  QString realFile(const QString& hostPath) const;
  QString realFolder(const QString& hostPath) const;
  static bool Within(const QString& realPath, const QString& realFolder);

  const FileSystem* files_ = nullptr;
  QString movieFolder_;
  QSet<QString> pageFolders_;
};

}  // namespace velora::platform::qt
