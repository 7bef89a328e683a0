#pragma once
// The validators (ETag, Last-Modified) that each downloaded file of a cache
// came with, so that a file retrieved again can be asked for conditionally.
// Kept in the file ".validators" at the cache root: a name no content file
// can take (content names with "\." are refused). One line per file: its
// cache path below the root (lower-cased), a tab, the ETag, a tab, the
// Last-Modified date. The file is read once per cache root and written whole
// and atomically after each change; lines that do not fit are skipped.
#include <map>
#include <string>

#include "platform/host/file_system.h"
#include "platform/host/http_client.h"

namespace velora::content {

class RevalidationIndex {
 public:
  // The validators stored for a file of the cache; empty when none.
  platform::HttpValidators find(const platform::FileSystem& files, const std::string& cacheRoot,
                                const std::string& cachePath);
  // Stores a file's validators (empty ones remove its line).
  void store(platform::FileSystem& files, const std::string& cacheRoot,
             const std::string& cachePath, const platform::HttpValidators& validators);

 private:
  void load(const platform::FileSystem& files, const std::string& cacheRoot);
  std::string key(const std::string& cacheRoot, const std::string& cachePath) const;

  std::string root_;
  bool loaded_ = false;
  std::map<std::string, platform::HttpValidators> entries_;
};

}  // namespace velora::content
