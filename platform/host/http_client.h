#pragma once
// Blocking fetch of a URL's body (libcurl), standing in for the Internet
// Transfer control. While it waits it calls pumpEvents, so window events keep
// running (callers guard against re-entry, as the courseware does with
// DownloadBusy). A nested call made from inside pumpEvents works too.
//
// The requests of one client share their connections (http_session.h): one
// connection serves a run's requests to the same server, over HTTP/2 where
// the server offers it. Every request accepts compressed replies, which come
// back decoded.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/http_failure.h"

namespace velora::platform {

class HttpSession;

// The most a download may bring, and the most of any container or pack the
// program reads, wherever it lies.
inline constexpr std::size_t kMaxDownloadBytes = 256u << 20;

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds totalTimeout{120'000};
  // A request that receives nothing for this long (from its start or its last
  // byte) has stalled and fails; longer than connectTimeout.
  std::chrono::seconds stallTimeout{15};
  // A request that receives less than minBytesPerSecond over a whole
  // rateWindow is too slow and fails: a trickle would otherwise keep it alive
  // to the total time-out.
  std::size_t minBytesPerSecond = 1024;
  std::chrono::seconds rateWindow{15};
  // A body longer than this is a failed request; no buffer grows past it.
  std::size_t maxBodyBytes = kMaxDownloadBytes;
  // Redirects followed, each only to the same scheme, host and port as
  // libcurl's own URL parser reads them.
  int maxRedirects = 10;
  // Certificates trusted instead of the system's store (a PEM file); empty:
  // the system's store. For tests, which make their own authority.
  std::string caFile{};
};

// What a stored copy came with; sent back, it lets the server answer 304.
struct HttpValidators {
  std::string etag;          // ETag
  std::string lastModified;  // Last-Modified
  bool empty() const { return etag.empty() && lastModified.empty(); }
};

// Bytes of the reply received so far, and its announced length when known.
struct HttpProgress {
  std::uint64_t received = 0;
  std::optional<std::uint64_t> total;
};

struct HttpRequest {
  std::string url;
  // When not empty, the request is conditional (If-None-Match,
  // If-Modified-Since).
  HttpValidators stored;
  // Called while the reply arrives, whenever its byte count has grown.
  std::function<void(const HttpProgress&)> progress;
};

struct HttpResult {
  std::optional<std::string> body;  // a 2xx reply's body
  bool notModified = false;         // a 304 to a conditional request
  HttpValidators validators;        // those of the reply
  FetchFailure failure;             // why there is neither; detail starts with the URL
};

class HttpClient {
 public:
  explicit HttpClient(HttpOptions options = {});
  ~HttpClient();
  HttpClient(HttpClient&&) noexcept;
  HttpClient& operator=(HttpClient&&) noexcept;

  // The request's reply: a 2xx body, or notModified, or a failure for any
  // other status, a redirect to another scheme, host or port, a connection
  // or certificate failure, a stall, a transfer below the minimum rate, a
  // time-out, an oversized body or a URL libcurl's parser refuses.
  // pumpEvents (may be empty) runs at least every 20 ms.
  HttpResult fetch(const HttpRequest& request, const std::function<void()>& pumpEvents) const;

  // The body of a plain request; nullopt on failure (why, when failure is
  // given: the URL, then the reason).
  std::optional<std::string> get(const std::string& url, const std::function<void()>& pumpEvents,
                                 std::string* failure = nullptr) const;

  const HttpOptions& options() const { return options_; }

 private:
  HttpOptions options_;
  // Made with the first request, as libcurl is loaded then.
  mutable std::unique_ptr<HttpSession> session_;
};

// "scheme://host:port" that libcurl connects to for a URL, as its own URL
// parser reads it (user info dropped, letter case folded, the scheme's default
// port filled in); "" when the parser refuses the URL or libcurl is missing.
std::string OriginOf(const std::string& url);

}  // namespace velora::platform
