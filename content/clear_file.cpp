#include <vector>

#include "common/content_names.h"
#include "content/content_store.h"

namespace velora::content {

void ClearFile(ContentStore& store, bool removeAll) {
  platform::FileSystem& files = store.files;
  const std::string root = kPackCacheRoot;
  // Only a plain folder name lies inside the cache root: any other language
  // folder is left alone.
  const std::string& chosen = store.state.LanguageFolder;
  const std::string language = IsPlainName(chosen) ? chosen : "";

  std::vector<std::string> emptied = {"M1", "M2", "M3", "M4", "Images", "Sounds", "Exp"};
  if (language == "Eng") emptied.push_back("Eng");
  emptied.push_back("Exc");
  if (!language.empty()) emptied.push_back(language);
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
  if (!language.empty()) removed.push_back(language);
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
