/*
 * Decides whether a browser location names a document in the program folder or the cache, in two
 * stages that must both pass. The first judges the spelling alone; the second resolves symbolic
 * links and compares real paths. Both folders come from the session state, and an empty one holds
 * nothing.
 */
#include "navigation/local_documents.h"

#include <string>

#include "common/path_helpers.h"

namespace velora::navigation {
namespace {

// Lower case, "\" separators, no doubled ones, no closing one.
std::string Normalised(std::string_view path) {
  std::string text = LowerCase(ReplaceAll(path, "/", "\\"));
  while (text.find("\\\\") != std::string::npos) text = ReplaceAll(text, "\\\\", "\\");
  while (!text.empty() && text.back() == '\\') text.pop_back();
  return text;
}

// Expects path to be normalised already. The separator test keeps "c:\appx\a" out of "c:\app".
bool Inside(const std::string& path, std::string_view folder) {
  const std::string root = Normalised(folder);
  if (root.empty()) return false;
  return path.size() > root.size() + 1 && path.starts_with(root) && path[root.size()] == '\\';
}

bool NamedInside(const SessionState& state, std::string_view location) {
  const std::string path = Normalised(location);
  if (path.size() < 3 || path[1] != ':' || path[2] != '\\') return false;
  if (path.find(':', 2) != std::string::npos) return false;
  // The added separator lets a final ".." be found like one in the middle.
  const std::string steps = path + "\\";
  if (steps.find("\\.\\") != std::string::npos || steps.find("\\..\\") != std::string::npos)
    return false;
  return Inside(path, state.AppFolder) || Inside(path, state.CacheRoot);
}

bool RealInside(const platform::FileSystem& files, const std::filesystem::path& real,
                const std::string& folder) {
  if (folder.empty()) return false;
  const auto root = files.realPath(folder);
  if (!root) return false;
  // Joining an empty name adds a closing separator, so a sibling folder with the same beginning
  // does not match.
  const std::string prefix = (*root / "").string();
  return real.string().size() > prefix.size() && real.string().starts_with(prefix);
}

}  // namespace

bool IsCourseDocument(const SessionState& state, const platform::FileSystem& files,
                      std::string_view location) {
  if (!NamedInside(state, location)) return false;
  const auto real = files.realPath(std::string(location));
  return real &&
         (RealInside(files, *real, state.AppFolder) || RealInside(files, *real, state.CacheRoot));
}

}  // namespace velora::navigation
