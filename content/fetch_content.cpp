#include "common/path_helpers.h"
#include "content/content_store.h"
#include "content/pack.h"
#include "content/pack_selection.h"

namespace velora::content {
namespace {

void RetrieveFromPack(ContentStore& store, const std::string& contentName, const std::string& cachePath) {
  const std::string pack = PackNameFor(contentName);
  if (pack.empty()) return;
  ExtractFromPack(store.files, store.state.AppFolder + "Data\\" + pack, FileNameOf(contentName), cachePath);
}

void Download(ContentStore& store, const std::string& url, const std::string& cachePath) {
  auto body = store.http.get(url, [&store] { store.host.pumpEvents(); });
  if (!body || IsRefusedDownloadSize(body->size())) return;
  store.files.writeAll(cachePath, *body);
}

void Copy(ContentStore& store, const std::string& source, const std::string& cachePath) {
  if (!store.files.exists(source)) return;
  // The copy replaces the cached file atomically; it must not be read-only.
  if (store.files.exists(cachePath, platform::Visibility::IncludingHidden))
    store.files.setAttributes(cachePath, platform::kAttributeNormal);
  store.files.copy(source, cachePath);
}

}  // namespace

bool IsRefusedDownloadSize(size_t size) {
  constexpr size_t kErrorPageSize = 3243;
  constexpr size_t kShortestContent = 2;
  return size < kShortestContent || size == kErrorPageSize;
}

std::string FetchContentFile(ContentStore& store, const std::string& contentName) {
  if (contentName.find("/.") != std::string::npos || contentName.find("\\.") != std::string::npos)
    return "";
  if (contentName.ends_with('\\') || contentName.ends_with('/')) return "";

  SessionState& state = store.state;
  store.host.setStatus("Downloading...");
  const std::string name =
      state.ContentSeparator == "\\" ? ReplaceAll(contentName, "/", "\\") : contentName;
  const size_t rootLength = std::min(name.size(), static_cast<size_t>(std::max(state.ContentRootLength, 0)));
  const std::string relative = ReplaceAll(std::string_view(name).substr(rootLength), "/", "\\");
  std::string cachePath = CollapseSeparators(state.CacheRoot + relative);

  const bool cached = store.files.exists(cachePath) && !state.AlwaysUpdateFlag;
  if (!cached && !state.NoDownloadFlag) {
    state.DownloadBusy = true;
    if (!state.RealModeFlag)
      RetrieveFromPack(store, name, cachePath);
    else if (state.RemoteContent)
      Download(store, name, cachePath);
    else
      Copy(store, name, cachePath);
    state.DownloadBusy = false;
  }
  store.host.setStatus("");
  return cachePath;
}

}  // namespace velora::content
