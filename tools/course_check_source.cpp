/*
 * Reads course content by relative path, with forward slashes, from one of three places behind the
 * same ContentSource interface: a local folder, a web root or the program's pack files.
 * MakeContentSource picks the place once, and callers then use only read and describe. The folder
 * and pack sources turn the path into backslash form for the FileSystem, while the web source
 * appends it unchanged.
 */
#include "tools/course_check_source.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "content/pack.h"
#include "content/pack_selection.h"
#include "platform/http_client.h"
#include "platform/temporary_folder.h"

namespace velora::tools {
namespace {

std::string WithBackslashes(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

class FolderSource : public ContentSource {
 public:
  FolderSource(platform::FileSystem& files, std::string root) : files_(files), root_(std::move(root)) {}
  std::optional<std::string> read(const std::string& relative) override {
    return files_.readAll(root_ + "\\" + WithBackslashes(relative));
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
    return http_.get(root_ + "/" + relative, {});
  }
  std::string describe() const override { return "content URL " + root_; }

 private:
  std::string root_;
  platform::HttpClient http_{platform::HttpOptions{std::chrono::milliseconds(5'000),
                                                   std::chrono::milliseconds(30'000)}};
};

// Entries are extracted one at a time into a scratch file, as the program
// extracts them into its cache.
class PackSource : public ContentSource {
 public:
  PackSource(platform::FileSystem& files, std::string appFolder)
      : files_(files), appFolder_(std::move(appFolder)) {}
  std::optional<std::string> read(const std::string& relative) override {
    const std::string name = appFolder_ + "\\" + WithBackslashes(relative);
    // The pack is chosen by the full path under appFolder_, but the entry inside it is looked up
    // by bare file name.
    const std::string pack = content::PackNameFor(name);
    auto target = files_.fromHost(scratch_.path() / "entry");
    if (pack.empty() || !target) return std::nullopt;
    std::string entry = WithBackslashes(relative);
    // For a/b/c.txt this leaves c.txt; with no backslash, find_last_of gives npos, which plus one
    // wraps to 0 and keeps the whole name.
    entry = entry.substr(entry.find_last_of('\\') + 1);
    // Each read reuses the one scratch file, so the previous entry goes first and reads on one
    // source must not overlap.
    files_.remove(*target);
    if (content::ExtractFromPack(files_, appFolder_ + "\\Data\\" + pack, entry, *target) !=
        content::kPackFound)
      return std::nullopt;
    return files_.readAll(*target);
  }
  std::string describe() const override { return "packs in " + appFolder_ + "\\Data"; }

 private:
  platform::FileSystem& files_;
  std::string appFolder_;
  platform::TemporaryFolder scratch_{"velora-check"};
};

}  // namespace

// The folder and pack sources keep a reference to files, which must outlive them. Without
// realMode, contentRoot is ignored.
std::unique_ptr<ContentSource> MakeContentSource(platform::FileSystem& files,
                                                 const std::string& appFolder, bool realMode,
                                                 const std::string& contentRoot) {
  if (!realMode) return std::make_unique<PackSource>(files, appFolder);
  std::string root = contentRoot;
  if (root.size() >= 3 && root.substr(1, 2) == ":\\") {
    while (root.size() > 3 && root.back() == '\\') root.pop_back();
    return std::make_unique<FolderSource>(files, root);
  }
  return std::make_unique<UrlSource>(root);
}

}  // namespace velora::tools
