/*
 * Reads course content by one of three routes behind a single interface: a local folder, a web
 * address or the pack archives. MakeContentSource picks the route from the settings, and callers
 * then pass the same "/" separated names whichever it is. When a read fails, the sources put the
 * path and the reason in failure_. That text is not cleared by a later success, so it has a
 * meaning only right after a failed read.
 */
#include "tools/course/course_check_source.h"

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/path_helpers.h"
#include "content/pack.h"
#include "content/pack_selection.h"
#include "content/request_url.h"
#include "platform/host/http_client.h"
#include "platform/host/temporary_folder.h"

namespace velora::tools {
namespace {

std::string WithBackslashes(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

class FolderSource : public ContentSource {
 public:
  FolderSource(platform::FileSystem& files, std::string root)
      : files_(files), root_(std::move(root)) {}
  std::optional<std::string> read(const std::string& relative) override {
    const std::string path = root_ + "\\" + WithBackslashes(relative);
    auto bytes = files_.readAll(path);
    if (!bytes)
      failure_ = path + ": " + (files_.exists(path) ? std::strerror(errno) : "no such file");
    return bytes;
  }
  std::string describe() const override { return "local content root " + root_; }

 private:
  platform::FileSystem& files_;
  std::string root_;
};

class UrlSource : public ContentSource {
 public:
  explicit UrlSource(std::string root) : root_(std::move(root)) {
    while (!root_.empty() && root_.back() == '/') root_.pop_back();
  }
  std::optional<std::string> read(const std::string& relative) override {
    return http_.get(content::RequestUrl(root_ + "/", relative), {}, &failure_);
  }
  std::string describe() const override { return "content URL " + root_; }

 private:
  std::string root_;
  platform::HttpClient http_{
      platform::HttpOptions{std::chrono::milliseconds(5'000), std::chrono::milliseconds(30'000)}};
};

// Entries are extracted one at a time into a scratch file, as the program
// extracts them into its cache.
class PackSource : public ContentSource {
 public:
  // Keeps a reference to files, as FolderSource does, so the file system must outlive the source.
  PackSource(platform::FileSystem& files, std::string appFolder)
      : files_(files), appFolder_(std::move(appFolder)) {}
  std::optional<std::string> read(const std::string& relative) override {
    // The pack is chosen by the name the file would have in the program folder: "m1/p1.s" is
    // looked up as appFolder\m1\p1.s.
    const std::string name = appFolder_ + "\\" + WithBackslashes(relative);
    const std::string pack = content::PackNameFor(name);
    auto target = files_.fromHost(scratch_.path() / "entry");
    if (pack.empty() || !target) {
      failure_ = name + ": " + (pack.empty() ? "no pack holds this folder" : "no scratch folder");
      return std::nullopt;
    }
    std::string entry = WithBackslashes(relative);
    // Entries are looked up by file name alone: "m1\p1.s" becomes "p1.s". Without a backslash
    // find_last_of gives npos, and npos + 1 is 0, so the name stays whole.
    entry = entry.substr(entry.find_last_of('\\') + 1);
    // The scratch file is shared by successive reads; removing it first keeps the bytes of an
    // earlier entry from being taken for this one.
    files_.remove(*target);
    const std::string packPath = appFolder_ + "\\Data\\" + pack;
    const int32_t code = content::ExtractFromPack(files_, packPath, entry, *target);
    if (code != content::kPackFound) {
      failure_ =
          packPath + ": " + entry + ": " +
          (code == content::kPackNotFound  ? "no such entry"
           : code == content::kPackMissing ? "no such pack"
                                           : "a broken pack (code " + std::to_string(code) + ")");
      return std::nullopt;
    }
    return files_.readAll(*target);
  }
  std::string describe() const override { return "packs in " + appFolder_ + "\\Data"; }

 private:
  platform::FileSystem& files_;
  std::string appFolder_;
  // Belongs to the source, so the extracted entry can be read back for as long as the source
  // exists.
  platform::TemporaryFolder scratch_{"velora-check"};
};

}  // namespace

std::unique_ptr<ContentSource> MakeContentSource(platform::FileSystem& files,
                                                 const std::string& appFolder, bool realMode,
                                                 const std::string& contentRoot) {
  // The content root is not looked at on the pack route.
  if (!realMode) return std::make_unique<PackSource>(files, appFolder);
  std::string root = contentRoot;
  // Closing backslashes go, because read() adds its own, but a drive root of three characters such
  // as "D:\" is kept whole.
  if (IsLocalContentRoot(root)) {
    while (root.size() > 3 && root.back() == '\\') root.pop_back();
    return std::make_unique<FolderSource>(files, root);
  }
  return std::make_unique<UrlSource>(root);
}

}  // namespace velora::tools
