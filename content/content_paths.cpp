/*
 * Fills in the session's content and cache paths from the folders, separator and language already
 * set in the state, then creates the cache folders. RealModeFlag decides whether the cache lies in
 * the program folder or under kPackCacheRoot. A change of language needs another call.
 */
#include "common/path_helpers.h"
#include "content/content_store.h"

namespace velora::content {

void PrepareContentPaths(SessionState& state, platform::FileSystem& files) {
  state.PictureExtension = ".jpg";
  state.SoundExtension = ".wav";
  state.ExplanationExtension = "";

  state.ContentRootLength = static_cast<int32_t>(state.ContentRoot.size());
  state.ContentImagesPath = state.ContentRoot + state.ContentSeparator + "Images";
  state.ContentSoundsPath = state.ContentRoot + state.ContentSeparator + "Sounds";
  state.ContentExpPath = state.ContentRoot + state.ContentSeparator + "Exp";

  if (state.RealModeFlag) {
    // Drops the last character, so "C:\app\" becomes "C:\app"; an empty AppFolder gives an empty
    // root.
    state.CacheRoot =
        state.AppFolder.substr(0, state.AppFolder.empty() ? 0 : state.AppFolder.size() - 1);
  } else {
    state.CacheRoot = kPackCacheRoot;
    files.createFolder(kPackCacheParent);
    files.createFolder(state.CacheRoot);
    files.setAttributes(state.CacheRoot, platform::kAttributeHidden);
    // Remembers each language once, whatever its letter case, so that ClearFile can empty the
    // earlier folders later.
    if (!state.LanguageFolder.empty() &&
        !ContainsIgnoringCase(state.CacheLanguageFolders, state.LanguageFolder))
      state.CacheLanguageFolders.push_back(state.LanguageFolder);
  }

  state.CacheImagesPath = state.CacheRoot + "\\Images";
  state.CacheSoundsPath = state.CacheRoot + "\\Sounds";
  state.CacheExpPath = state.CacheRoot + "\\Exp";
  state.CacheExcPath = state.CacheRoot + "\\Exc";
  state.CacheM1Path = state.CacheRoot + "\\M1";
  state.CacheLanguagePath = state.CacheRoot + "\\" + state.LanguageFolder;

  for (const std::string* folder :
       {&state.CacheImagesPath, &state.CacheSoundsPath, &state.CacheExpPath, &state.CacheExcPath,
        &state.CacheLanguagePath, &state.CacheM1Path})
    files.createFolder(*folder);
}

}  // namespace velora::content
