/*
 * Keeps one cache root's validators in a map that mirrors the index file. Both find and store call
 * load first, which reads the file when the root differs from the one held, and store writes the
 * map back after a change. Asking for another root replaces the entries in memory.
 */
#include "content/revalidation_index.h"

#include "common/path_helpers.h"

namespace velora::content {
namespace {

constexpr char kIndexName[] = "\\.validators";

std::string IndexPath(const std::string& cacheRoot) { return cacheRoot + kIndexName; }

}  // namespace

// "C:\app\Images\a.jpg" under "C:\app" becomes "\images\a.jpg", with its leading backslash kept. A
// path that does not start with the root is used whole, lower-cased.
std::string RevalidationIndex::key(const std::string& cacheRoot,
                                   const std::string& cachePath) const {
  const bool below = cachePath.size() > cacheRoot.size() &&
                     LowerCase(cachePath.substr(0, cacheRoot.size())) == LowerCase(cacheRoot);
  return LowerCase(below ? cachePath.substr(cacheRoot.size()) : cachePath);
}

void RevalidationIndex::load(const platform::FileSystem& files, const std::string& cacheRoot) {
  // loaded_ is needed beside root_, which starts out empty and would equal an empty cacheRoot
  // before anything was read.
  if (loaded_ && root_ == cacheRoot) return;
  loaded_ = true;
  root_ = cacheRoot;
  entries_.clear();
  const std::string text = files.readAll(IndexPath(cacheRoot)).value_or("");
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a line break still counts; start then passes the end and the loop stops.
    if (end == std::string::npos) end = text.size();
    const std::string_view line = std::string_view(text).substr(start, end - start);
    start = end + 1;
    const size_t first = line.find('\t');
    // Without the test for npos, first + 1 would wrap to 0 and the search would begin again at the
    // line's start.
    const size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
    // Exactly two tabs are accepted, so a field can't be split wrongly.
    if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos)
      continue;
    platform::HttpValidators validators{std::string(line.substr(first + 1, second - first - 1)),
                                        std::string(line.substr(second + 1))};
    // A line needs a name and at least one validator. Of two lines with the same name the later
    // one wins.
    if (first > 0 && !validators.empty())
      entries_[std::string(line.substr(0, first))] = std::move(validators);
  }
}

platform::HttpValidators RevalidationIndex::find(const platform::FileSystem& files,
                                                 const std::string& cacheRoot,
                                                 const std::string& cachePath) {
  load(files, cacheRoot);
  const auto found = entries_.find(key(cacheRoot, cachePath));
  return found == entries_.end() ? platform::HttpValidators{} : found->second;
}

void RevalidationIndex::store(platform::FileSystem& files, const std::string& cacheRoot,
                              const std::string& cachePath,
                              const platform::HttpValidators& validators) {
  load(files, cacheRoot);
  const std::string name = key(cacheRoot, cachePath);
  const auto found = entries_.find(name);
  if (validators.empty()) {
    // Nothing was stored, so the file need not be written.
    if (found == entries_.end()) return;
    entries_.erase(found);
  } else {
    if (found != entries_.end() && found->second.etag == validators.etag &&
        found->second.lastModified == validators.lastModified)
      return;
    entries_[name] = validators;
  }
  // The map is ordered, so the lines come out sorted by name whatever the order of the calls.
  std::string text;
  for (const auto& [file, stored] : entries_)
    text += file + "\t" + stored.etag + "\t" + stored.lastModified + "\n";
  files.writeAll(IndexPath(cacheRoot), text);
}

}  // namespace velora::content
