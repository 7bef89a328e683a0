#pragma once
// Blocking fetch of a URL's body (libcurl), standing in for the Internet
// Transfer control. While it waits it calls pumpEvents, so window events keep
// running (callers guard against re-entry, as the courseware does with
// DownloadBusy). Each call is independent, so a nested call made from inside
// pumpEvents works too.
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace velora::platform {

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
};

class HttpClient {
 public:
  explicit HttpClient(HttpOptions options = {});

  // The body of a reply with a 2xx status; nullopt for any other status, a
  // redirect to another scheme, host or port, a connection failure, a stall,
  // a transfer below the minimum rate, a time-out, an oversized body or a URL
  // libcurl's parser refuses (why, when failure is
  // given: the HTTP status or the transfer's error). pumpEvents (may be
  // empty) runs at least every 20 ms.
  std::optional<std::string> get(const std::string& url, const std::function<void()>& pumpEvents,
                                 std::string* failure = nullptr) const;

  const HttpOptions& options() const { return options_; }

 private:
  HttpOptions options_;
};

// "scheme://host:port" that libcurl connects to for a URL, as its own URL
// parser reads it (user info dropped, letter case folded, the scheme's default
// port filled in); "" when the parser refuses the URL or libcurl is missing.
std::string OriginOf(const std::string& url);

}  // namespace velora::platform
