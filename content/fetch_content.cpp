/*
 * Maps a content name to its cache path and, when needed, fills that path by one of three routes.
 * FetchContentFile checks the name, places it below CacheRoot and picks the route: packs when
 * RealModeFlag is off, else a download for remote content or a copy. The routes return nothing and
 * tell the host of trouble through Fail, so the path comes back whether or not a file stands
 * there. The session's validators and absent media carry over from one download to the next.
 */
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

// Call it right after the file operation that failed: a later system call may change errno.
std::string SystemError() { return std::strerror(errno); }

// For failures only: kPackFound has no case here and would read as a write error.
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

void Fail(ContentStore& store, const std::string& file, std::string line,
          platform::FailureReason reason = platform::FailureReason::Other, long status = 0) {
  store.host.retrievalFailed(RetrievalFailure{file, reason, status, std::move(line)});
}

void RetrieveFromPack(ContentStore& store, const std::string& contentName,
                      const std::string& cachePath) {
  const std::string pack = PackNameFor(contentName);
  if (pack.empty()) {
    Fail(store, contentName, "pack route: " + contentName + ": no pack holds this folder");
    return;
  }
  const std::string packPath = store.state.AppFolder + "Data\\" + pack;
  // The folder has served to choose the pack; inside it the entry is looked up by file name alone.
  const std::string entry = FileNameOf(contentName);
  const int32_t code = ExtractFromPack(store.files, packPath, entry, cachePath);
  if (code != kPackFound)
    Fail(store, contentName,
         "pack route: " + packPath + ": " + entry + ": " + PackResultText(code));
}

// A name in the content Images, Sounds or Exp folder.
bool IsMediaName(const SessionState& state, std::string_view name) {
  for (const std::string* folder :
       {&state.ContentImagesPath, &state.ContentSoundsPath, &state.ContentExpPath}) {
    // The separator test keeps a folder "ImagesOld" from passing for "Images", and the size test
    // makes sure that there is a character to look at. An empty folder path is skipped because it
    // is a prefix of every name.
    if (!folder->empty() && name.size() > folder->size() && name.starts_with(*folder) &&
        (name[folder->size()] == '/' || name[folder->size()] == '\\'))
      return true;
  }
  return false;
}

constexpr long kNotFound = 404;

// A file the cache holds already (AlwaysUpdateFlag) is asked for with the
// validators it came with; a 304 keeps it. Validators are kept under
// AlwaysUpdateFlag only: without it no cached file is asked for again.
void Download(ContentStore& store, const std::string& url, const std::string& cachePath) {
  const SessionState& state = store.state;
  ContentSession& session = store.session;
  const bool media = IsMediaName(state, url);
  if (media && session.absentMedia.contains(url)) {
    Fail(store, url, "download route: " + url + ": HTTP status 404, answered before in this run",
         platform::FailureReason::HttpStatus, kNotFound);
    return;
  }
  platform::HttpRequest request{url, {}, {}};
  if (state.AlwaysUpdateFlag && store.files.exists(cachePath))  // a cached copy to keep
    request.stored = session.validators.find(store.files, state.CacheRoot, cachePath);
  // The progress callback holds this by reference, so it must outlive the fetch below.
  const std::string file = LeafName(url);
  request.progress = [&store, &file](const platform::HttpProgress& progress) {
    store.host.downloadProgress(file, progress.received, progress.total);
  };
  // Window events run during the fetch, so other code may be entered here; DownloadBusy is already
  // set to tell it so.
  platform::HttpResult reply = store.http.fetch(request, [&store] { store.host.pumpEvents(); });
  // Must come before the body test, which would report a 304 without a body as a failure.
  if (reply.notModified) return;
  if (!reply.body) {
    const platform::FetchFailure& failure = reply.failure;
    // Other failures may pass, so a timeout or a status 500 is not remembered and the next fetch
    // asks again.
    if (media && failure.reason == platform::FailureReason::HttpStatus &&
        failure.status == kNotFound)
      session.absentMedia.insert(url);
    Fail(store, url, "download route: " + failure.detail, failure.reason, failure.status);
  } else if (IsRefusedDownloadSize(reply.body->size())) {
    Fail(store, url,
         "download route: " + url + ": a reply of " + std::to_string(reply.body->size()) +
             " bytes is an error page");
  } else if (!store.files.writeAll(cachePath, *reply.body)) {
    Fail(store, url, "download route: cannot write " + cachePath + ": " + SystemError(),
         platform::FailureReason::FolderNotWritable);
  } else if (state.AlwaysUpdateFlag) {
    // Validators serve only a file retrieved again, which only AlwaysUpdate does.
    session.validators.store(store.files, state.CacheRoot, cachePath, reply.validators);
  }
}

void Copy(ContentStore& store, const std::string& source, const std::string& cachePath) {
  const std::optional<uint64_t> size = store.files.fileSize(source);
  if (!size || !store.files.exists(source)) {
    Fail(store, source, "copy route: " + source + ": no such file");
    return;
  }
  // The body limit of the HTTP client serves here too, so both routes share one cap. A file of
  // exactly that size is still copied.
  const size_t cap = store.http.options().maxBodyBytes;
  if (*size > cap) {
    Fail(store, source,
         "copy route: " + source + ": larger than " + std::to_string(cap) + " bytes");
    return;
  }
  // The copy replaces the cached file atomically; it must not be read-only.
  if (store.files.exists(cachePath, platform::Visibility::IncludingHidden))
    store.files.setAttributes(cachePath, platform::kAttributeNormal);
  if (!store.files.copy(source, cachePath))
    Fail(store, source, "copy route: " + source + " to " + cachePath + ": " + SystemError(),
         platform::FailureReason::FolderNotWritable);
}

}  // namespace

bool IsRefusedDownloadSize(size_t size) {
  constexpr size_t kErrorPageSize = 3243;
  constexpr size_t kShortestContent = 2;
  // Refuses 0, 1 and 3243; 2, 3242 and 3244 pass.
  return size < kShortestContent || size == kErrorPageSize;
}

std::string FetchContentFile(ContentStore& store, const std::string& contentName) {
  // Catches each part that begins with a dot after a separator, so "\.hidden" is refused like
  // "\..".
  if (contentName.find("/.") != std::string::npos || contentName.find("\\.") != std::string::npos)
    return "";
  if (contentName.ends_with('\\') || contentName.ends_with('/')) return "";

  SessionState& state = store.state;
  const std::string name =
      state.ContentSeparator == "\\" ? ReplaceAll(contentName, "/", "\\") : contentName;
  // Clamped at both ends: a negative root length counts as 0, and a name shorter than the root
  // leaves an empty rest, which maps to the cache root itself.
  const size_t rootLength =
      std::min(name.size(), static_cast<size_t>(std::max(state.ContentRootLength, 0)));
  const std::optional<std::string> inCache = JoinInside(
      state.CacheRoot, ReplaceAll(std::string_view(name).substr(rootLength), "/", "\\"), '\\');
  // Returns before the caption is set, so a refused name neither shows a status nor counts as a
  // failed retrieval.
  if (!inCache) return "";
  std::string cachePath = CollapseSeparators(*inCache);

  store.host.setStatus("Downloading...");
  // AlwaysUpdateFlag makes a cached file count as lacking, but NoDownloadFlag still wins: nothing
  // is retrieved then.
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
