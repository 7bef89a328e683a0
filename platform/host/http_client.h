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

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds totalTimeout{120'000};
  // A request that receives nothing for this long (from its start or its last
  // byte) has stalled and fails; longer than connectTimeout.
  std::chrono::seconds stallTimeout{15};
  // A body longer than this is a failed request; no buffer grows past it.
  std::size_t maxBodyBytes = 256u << 20;
  // Redirects followed, each only to the same scheme, host and port.
  int maxRedirects = 10;
};

class HttpClient {
 public:
  explicit HttpClient(HttpOptions options = {});

  // The body of a reply with a 2xx status; nullopt for any other status, a
  // redirect to another scheme, host or port, a connection failure, a stall,
  // a time-out, an oversized body or a malformed URL (why, when failure is
  // given: the HTTP status or the transfer's error). pumpEvents (may be
  // empty) runs at least every 20 ms.
  std::optional<std::string> get(const std::string& url, const std::function<void()>& pumpEvents,
                                 std::string* failure = nullptr) const;

  const HttpOptions& options() const { return options_; }

 private:
  HttpOptions options_;
};

// "scheme://host:port" of a URL, letter case folded; "" when it has none.
std::string OriginOf(const std::string& url);

}  // namespace velora::platform
