#include "platform/host/http_client.h"

#include <memory>

#include "common/path_helpers.h"
#include "platform/host/curl_library.h"

namespace velora::platform {
namespace {

constexpr int kPumpIntervalMs = 20;

struct Transfer {
  const CurlLibrary* curl = nullptr;
  CURL* handle = nullptr;
  std::string body;
  std::size_t limit = 0;
  bool tooLarge = false;
  bool sized = false;
};

// The buffer is reserved by the announced length and never grows past the limit.
bool MakeRoom(Transfer& transfer, size_t bytes) {
  if (!transfer.sized) {
    transfer.sized = true;
    curl_off_t announced = -1;
    transfer.curl->easy_getinfo(transfer.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (announced > static_cast<curl_off_t>(transfer.limit)) return false;
    if (announced > 0) transfer.body.reserve(static_cast<size_t>(announced));
  }
  const size_t needed = transfer.body.size() + bytes;
  if (needed > transfer.limit) return false;
  if (needed > transfer.body.capacity())
    transfer.body.reserve(std::min(transfer.limit, std::max(needed, 2 * transfer.body.capacity())));
  return true;
}

size_t CollectBody(char* data, size_t size, size_t count, void* context) {
  auto* transfer = static_cast<Transfer*>(context);
  const size_t bytes = size * count;
  if (!MakeRoom(*transfer, bytes)) {
    transfer->tooLarge = true;
    return 0;  // aborts the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

struct EasyDeleter {
  const CurlLibrary* curl;
  void operator()(CURL* easy) const { curl->easy_cleanup(easy); }
};
struct MultiDeleter {
  const CurlLibrary* curl;
  void operator()(CURLM* multi) const { curl->multi_cleanup(multi); }
};

// Bytes received so far, headers included.
curl_off_t Received(const CurlLibrary& curl, CURL* handle) {
  curl_off_t body = 0;
  long headers = 0;
  curl.easy_getinfo(handle, CURLINFO_SIZE_DOWNLOAD_T, &body);
  curl.easy_getinfo(handle, CURLINFO_HEADER_SIZE, &headers);
  return body + headers;
}

// One request without following redirects; the transfer's result code. A
// transfer that receives nothing for stallTimeout stops (stalled is set); the
// connect phase has its own, shorter time-out.
CURLcode Perform(const CurlLibrary& curl, CURL* handle, const std::function<void()>& pumpEvents,
                 std::chrono::milliseconds stallTimeout, bool& stalled) {
  std::unique_ptr<CURLM, MultiDeleter> multi(curl.multi_init(), MultiDeleter{&curl});
  if (!multi || curl.multi_add_handle(multi.get(), handle) != CURLM_OK) return CURLE_FAILED_INIT;
  using Clock = std::chrono::steady_clock;
  Clock::time_point lastProgress = Clock::now();
  curl_off_t received = 0;
  int running = 1;
  while (running > 0) {
    if (curl.multi_perform(multi.get(), &running) != CURLM_OK) break;
    if (running == 0) break;
    if (curl.multi_poll(multi.get(), nullptr, 0, kPumpIntervalMs, nullptr) != CURLM_OK) break;
    if (pumpEvents) pumpEvents();
    if (const curl_off_t now = Received(curl, handle); now != received) {
      received = now;
      lastProgress = Clock::now();
    } else if (Clock::now() - lastProgress >= stallTimeout) {
      stalled = true;
      break;
    }
  }
  CURLcode result = stalled ? CURLE_OPERATION_TIMEDOUT : CURLE_FAILED_INIT;
  int queued = 0;
  while (CURLMsg* message = curl.multi_info_read(multi.get(), &queued))
    if (message->msg == CURLMSG_DONE && message->easy_handle == handle && !stalled)
      result = message->data.result;
  curl.multi_remove_handle(multi.get(), handle);
  return result;
}

void Report(std::string* failure, std::string why) {
  if (failure) *failure = std::move(why);
}

}  // namespace

std::string OriginOf(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos || scheme == 0) return "";
  const size_t end = url.find_first_of("/?#\\", scheme + 3);
  return LowerCase(url.substr(0, end));
}

HttpClient::HttpClient(HttpOptions options) : options_(options) {}

std::optional<std::string> HttpClient::get(const std::string& url,
                                           const std::function<void()>& pumpEvents,
                                           std::string* failure) const {
  const CurlLibrary* curl = Curl();
  if (!curl) {
    Report(failure, "libcurl.so.4 cannot be loaded");
    return std::nullopt;
  }
  std::unique_ptr<CURL, EasyDeleter> easy(curl->easy_init(), EasyDeleter{curl});
  if (!easy) {
    Report(failure, "libcurl cannot start a transfer");
    return std::nullopt;
  }
  CURL* handle = easy.get();
  Transfer transfer{curl, handle, {}, options_.maxBodyBytes};
  curl->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                    static_cast<long>(options_.connectTimeout.count()));
  curl->easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
  curl->easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                    static_cast<curl_off_t>(options_.maxBodyBytes));
  curl->easy_setopt(handle, CURLOPT_WRITEFUNCTION, CollectBody);
  curl->easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);

  const std::string origin = OriginOf(url);
  std::string current = url;
  for (int redirects = 0;; ++redirects) {
    transfer.body.clear();
    transfer.sized = false;
    curl->easy_setopt(handle, CURLOPT_URL, current.c_str());
    bool stalled = false;
    const CURLcode result = Perform(*curl, handle, pumpEvents, options_.stallTimeout, stalled);
    if (stalled) {
      Report(failure,
             current + ": no data for " + std::to_string(options_.stallTimeout.count()) + " s");
      return std::nullopt;
    }
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      Report(failure,
             current + ": reply larger than " + std::to_string(options_.maxBodyBytes) + " bytes");
      return std::nullopt;
    }
    if (result != CURLE_OK) {
      Report(failure, current + ": " + curl->easy_strerror(result));
      return std::nullopt;
    }
    long status = 0;
    curl->easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 200 && status <= 299) return std::move(transfer.body);
    char* location = nullptr;
    curl->easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location);
    if (status < 300 || status > 399 || !location) {
      Report(failure, current + ": HTTP status " + std::to_string(status));
      return std::nullopt;
    }
    const std::string next = location;
    if (origin.empty() || OriginOf(next) != origin) {
      Report(failure, current + ": redirect to another host refused: " + next);
      return std::nullopt;
    }
    if (redirects == options_.maxRedirects) {
      Report(failure,
             current + ": more than " + std::to_string(options_.maxRedirects) + " redirects");
      return std::nullopt;
    }
    current = next;
  }
}

}  // namespace velora::platform
