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
  // A body longer than this is a failed request; nothing that size is kept.
  std::size_t maxBodyBytes = 256u << 20;
};

class HttpClient {
 public:
  explicit HttpClient(HttpOptions options = {});

  // The body of a reply with a 2xx status (redirects followed); nullopt for
  // any other status, a connection failure, a time-out, an oversized body or
  // a malformed URL. pumpEvents (may be empty) runs at least every 20 ms.
  std::optional<std::string> get(const std::string& url,
                                 const std::function<void()>& pumpEvents) const;

 private:
  HttpOptions options_;
};

}  // namespace velora::platform
