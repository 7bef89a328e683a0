#pragma once
// Content locations and retrieval: the content and cache paths, fetching a
// content file into the cache (pack, copy or download), a page's pictures,
// and emptying the pack route's cache.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "common/session_state.h"
#include "content/revalidation_index.h"
#include "platform/host/file_system.h"
#include "platform/host/http_client.h"

namespace velora::content {

// A retrieval that failed: the content name, why (the kind, for the
// learner), and the whole story in English: route, file, reason.
struct RetrievalFailure {
  std::string file;
  platform::FailureReason reason = platform::FailureReason::Other;
  long status = 0;  // the HTTP status, with FailureReason::HttpStatus
  std::string line;
};

// What the store needs from the main window (Form1 implements it).
class ContentHost {
 public:
  virtual ~ContentHost() = default;
  // Caption of lblStatus, repainted at once ("Downloading..." or "").
  virtual void setStatus(const std::string& caption) = 0;
  // Let pending window events run.
  virtual void pumpEvents() = 0;
  // Stop the sound player mp1, so that its file can be deleted.
  virtual void stopSoundPlayer() = 0;
  // Why a retrieval failed. Callers still test whether the file exists.
  virtual void retrievalFailed(const RetrievalFailure& /*failure*/) {}
  // A download under way: the file's name, bytes so far, the total when known.
  virtual void downloadProgress(const std::string& /*file*/, std::uint64_t /*received*/,
                                std::optional<std::uint64_t> /*total*/) {}
};

// What the store keeps for one run: the validators of the download route's
// cached files, and the media the server answered 404 for (not asked again).
struct ContentSession {
  RevalidationIndex validators;
  std::set<std::string> absentMedia;
};

struct ContentStore {
  SessionState& state;
  platform::FileSystem& files;
  platform::HttpClient& http;
  ContentHost& host;
  ContentSession& session;
};

// The pack route's cache root and its parent.
inline constexpr char kPackCacheParent[] = "c:\\~temp";
inline constexpr char kPackCacheRoot[] = "c:\\~temp\\t~101";

// Sets the extensions, ContentRootLength, the content and cache paths, and
// creates the cache folders (the pack route's root hidden). Failures to
// create a folder are ignored.
void PrepareContentPaths(SessionState& state, platform::FileSystem& files);

// The cache path of a content name, after retrieving the file when the cache
// lacks it (or always, with AlwaysUpdateFlag); "" for a name with a relative
// step ("/." or "\.") or ending in a separator, or whose part after the
// content root does not stay inside it (see common/content_names.h). A failed
// retrieval only tells the host why: callers test whether the returned file
// exists. Files longer than the download cap are neither downloaded nor
// copied. A download of a file the cache holds already (AlwaysUpdateFlag) is
// conditional: a 304 keeps the cached copy.
std::string FetchContentFile(ContentStore& store, const std::string& contentName);

// A download of this size is never stored: replies of 3,243 bytes are the
// content server's error page, and replies under 2 bytes are not content.
bool IsRefusedDownloadSize(size_t size);

// Fetches every picture named by a src="..." attribute of the local HTML file
// at pagePath, once each, from the content Images folder; events run between
// two fetches.
void FetchPageImages(ContentStore& store, const std::string& pagePath);

// Deletes the files of the pack route's cache folders; with removeAll also
// stops the sound player and removes the folders, the cache root and
// "C:\~temp" where they are empty.
void ClearFile(ContentStore& store, bool removeAll);

}  // namespace velora::content
