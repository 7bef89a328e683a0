#include <vector>

#include "common/content_names.h"
#include "common/path_helpers.h"
#include "content/content_store.h"

namespace velora::content {
namespace {

// The current language folder (when there is one), then the other language
// folders the cache was prepared for earlier in the run: a change of language
// leaves the earlier one's folder behind, which would keep the cache root.
// Only plain folder names lie inside the cache root: any other is left alone.
std::vector<std::string> LanguageFolders(const SessionState& state) {
  std::vector<std::string> folders;
  if (IsPlainName(state.LanguageFolder)) folders.push_back(state.LanguageFolder);
  for (const std::string& folder : state.CacheLanguageFolders)
    if (!ContainsIgnoringCase(folders, folder) && IsPlainName(folder)) folders.push_back(folder);
  return folders;
}

}  // namespace

void ClearFile(ContentStore& store, bool removeAll) {
  platform::FileSystem& files = store.files;
  const std::string root = kPackCacheRoot;
  const std::string& language = store.state.LanguageFolder;

  std::vector<std::string> emptied = {"M1", "M2", "M3", "M4", "Images", "Sounds", "Exp"};
  if (language == "Eng") emptied.push_back("Eng");
  emptied.push_back("Exc");
  const std::vector<std::string> languages = LanguageFolders(store.state);
  emptied.insert(emptied.end(), languages.begin(), languages.end());
  for (const std::string& sub : emptied) {
    const std::string folder = root + "\\" + sub;
    for (const std::string& file : files.listFiles(folder)) {
      files.setAttributes(folder + "\\" + file, platform::kAttributeNormal);
      files.remove(folder + "\\" + file);
    }
  }
  if (!removeAll) return;

  store.host.stopSoundPlayer();
  std::vector<std::string> removed = {"M1",  "M2",     "M3",     "M4", "Eng",
                                      "Exp", "Sounds", "Images", "Exc"};
  removed.insert(removed.end(), languages.begin(), languages.end());
  for (const std::string& sub : removed) {
    files.setAttributes(root + "\\" + sub, platform::kAttributeNormal);
    files.removeFolder(root + "\\" + sub);
  }
  for (const std::string& folder : {root, std::string(kPackCacheParent)}) {
    files.setAttributes(folder, platform::kAttributeNormal);
    files.removeFolder(folder);
  }
}

}  // namespace velora::content
