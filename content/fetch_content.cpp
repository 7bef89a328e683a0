#include <cerrno>
#include <cstring>

#include "common/content_names.h"
#include "common/path_helpers.h"
#include "content/content_store.h"
#include "content/pack.h"
#include "content/pack_selection.h"
#include "content/request_url.h"

namespace velora::content {
namespace {

std::string SystemError() { return std::strerror(errno); }

std::string PackResultText(int32_t code) {
  switch (code) {
    case kPackNotFound:
      return "no such entry";
    case kPackMissing:
      return "no such pack";
    case kPackBadMagic:
      return "not a pack";
    case kPackBadGap:
      return "bad filler length";
    case kPackTooManyEntries:
      return "too many entries";
    default:
      return "cannot write the cache file";
  }
}

void RetrieveFromPack(ContentStore& store, const std::string& contentName,
                      const std::string& cachePath) {
  const std::string pack = PackNameFor(contentName);
  if (pack.empty()) {
    store.host.retrievalFailed("pack route: " + contentName + ": no pack holds this folder");
    return;
  }
  const std::string packPath = store.state.AppFolder + "Data\\" + pack;
  const std::string entry = FileNameOf(contentName);
  const int32_t code = ExtractFromPack(store.files, packPath, entry, cachePath);
  if (code != kPackFound)
    store.host.retrievalFailed("pack route: " + packPath + ": " + entry + ": " +
                               PackResultText(code));
}

void Download(ContentStore& store, const std::string& url, const std::string& cachePath) {
  std::string failure;
  auto body = store.http.get(
      url, [&store] { store.host.pumpEvents(); }, &failure);
  if (!body) {
    store.host.retrievalFailed("download route: " + failure);
  } else if (IsRefusedDownloadSize(body->size())) {
    store.host.retrievalFailed("download route: " + url + ": a reply of " +
                               std::to_string(body->size()) + " bytes is an error page");
  } else if (!store.files.writeAll(cachePath, *body)) {
    store.host.retrievalFailed("download route: cannot write " + cachePath + ": " + SystemError());
  }
}

void Copy(ContentStore& store, const std::string& source, const std::string& cachePath) {
  const std::optional<uint64_t> size = store.files.fileSize(source);
  if (!size || !store.files.exists(source)) {
    store.host.retrievalFailed("copy route: " + source + ": no such file");
    return;
  }
  const size_t cap = store.http.options().maxBodyBytes;
  if (*size > cap) {
    store.host.retrievalFailed("copy route: " + source + ": larger than " + std::to_string(cap) +
                               " bytes");
    return;
  }
  // The copy replaces the cached file atomically; it must not be read-only.
  if (store.files.exists(cachePath, platform::Visibility::IncludingHidden))
    store.files.setAttributes(cachePath, platform::kAttributeNormal);
  if (!store.files.copy(source, cachePath))
    store.host.retrievalFailed("copy route: " + source + " to " + cachePath + ": " + SystemError());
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
  const std::string name =
      state.ContentSeparator == "\\" ? ReplaceAll(contentName, "/", "\\") : contentName;
  const size_t rootLength =
      std::min(name.size(), static_cast<size_t>(std::max(state.ContentRootLength, 0)));
  const std::optional<std::string> inCache = JoinInside(
      state.CacheRoot, ReplaceAll(std::string_view(name).substr(rootLength), "/", "\\"), '\\');
  if (!inCache) return "";
  std::string cachePath = CollapseSeparators(*inCache);

  store.host.setStatus("Downloading...");
  const bool cached = store.files.exists(cachePath) && !state.AlwaysUpdateFlag;
  if (!cached && !state.NoDownloadFlag) {
    state.DownloadBusy = true;
    if (!state.RealModeFlag) RetrieveFromPack(store, name, cachePath);
    else if (state.RemoteContent)
      Download(store, RequestUrl(name.substr(0, rootLength), name.substr(rootLength)), cachePath);
    else Copy(store, name, cachePath);
    state.DownloadBusy = false;
  }
  store.host.setStatus("");
  return cachePath;
}

}  // namespace velora::content
