#include "platform/host/http_client.h"

#include <algorithm>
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

// Past this a reply of unknown length reserves the whole cap at once.
constexpr size_t kSmallReply = 1u << 20;

// The buffer is reserved by the announced length and never grows past the
// limit. A reply of unknown length doubles its buffer while small; past
// kSmallReply it reserves the whole limit once: the pages of that reservation
// are committed only as bytes arrive, so the reply holds no more memory than
// its bytes and is never copied again (a doubling copy would briefly hold
// the old and the new buffer, nearly twice the limit).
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
  if (needed > transfer.body.capacity()) {
    const size_t doubled = std::max(needed, 2 * transfer.body.capacity());
    transfer.body.reserve(doubled > kSmallReply ? transfer.limit : doubled);
  }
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

// How a transfer was cut short by the loop below, if it was.
enum class Cut { No, Stalled, TooSlow };

// One request without following redirects; the transfer's result code. A
// transfer that receives nothing for stallTimeout, or less than the minimum
// rate over a rate window, stops (cut says which); the connect phase has its
// own, shorter time-out.
CURLcode Perform(const CurlLibrary& curl, CURL* handle, const std::function<void()>& pumpEvents,
                 const HttpOptions& options, Cut& cut) {
  std::unique_ptr<CURLM, MultiDeleter> multi(curl.multi_init(), MultiDeleter{&curl});
  if (!multi || curl.multi_add_handle(multi.get(), handle) != CURLM_OK) return CURLE_FAILED_INIT;
  using Clock = std::chrono::steady_clock;
  const auto windowBytes = static_cast<curl_off_t>(options.minBytesPerSecond) *
                           static_cast<curl_off_t>(options.rateWindow.count());
  Clock::time_point lastProgress = Clock::now();
  Clock::time_point windowStart = lastProgress;
  curl_off_t received = 0;
  curl_off_t receivedAtWindowStart = 0;
  int running = 1;
  while (running > 0 && cut == Cut::No) {
    if (curl.multi_perform(multi.get(), &running) != CURLM_OK) break;
    if (running == 0) break;
    if (curl.multi_poll(multi.get(), nullptr, 0, kPumpIntervalMs, nullptr) != CURLM_OK) break;
    if (pumpEvents) pumpEvents();
    const Clock::time_point now = Clock::now();
    if (const curl_off_t bytes = Received(curl, handle); bytes != received) {
      received = bytes;
      lastProgress = now;
    } else if (now - lastProgress >= options.stallTimeout) {
      cut = Cut::Stalled;
    }
    if (cut == Cut::No && now - windowStart >= options.rateWindow) {
      if (received - receivedAtWindowStart < windowBytes) cut = Cut::TooSlow;
      windowStart = now;
      receivedAtWindowStart = received;
    }
  }
  CURLcode result = cut != Cut::No ? CURLE_OPERATION_TIMEDOUT : CURLE_FAILED_INIT;
  int queued = 0;
  while (CURLMsg* message = curl.multi_info_read(multi.get(), &queued))
    if (message->msg == CURLMSG_DONE && message->easy_handle == handle && cut == Cut::No)
      result = message->data.result;
  curl.multi_remove_handle(multi.get(), handle);
  return result;
}

struct UrlDeleter {
  const CurlLibrary* curl;
  void operator()(CURLU* url) const { curl->url_cleanup(url); }
};
using ParsedUrl = std::unique_ptr<CURLU, UrlDeleter>;

// A URL as libcurl's parser reads it (a scheme it supports required, no
// guessing, no spaces); null when it refuses it.
ParsedUrl Parse(const CurlLibrary& curl, const std::string& url) {
  ParsedUrl parsed(curl.url(), UrlDeleter{&curl});
  if (!parsed || curl.url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
    return ParsedUrl(nullptr, UrlDeleter{&curl});
  return parsed;
}

std::string PartOf(const CurlLibrary& curl, CURLU* url, CURLUPart part, unsigned int flags = 0) {
  char* text = nullptr;
  if (curl.url_get(url, part, &text, flags) != CURLUE_OK || !text) return "";
  std::string result = text;
  curl.free(text);
  return result;
}

// "scheme://host:port" that a parsed URL connects to; "" when a part is missing.
std::string OriginOf(const CurlLibrary& curl, CURLU* url) {
  const std::string scheme = PartOf(curl, url, CURLUPART_SCHEME);
  const std::string host = PartOf(curl, url, CURLUPART_HOST);
  const std::string port = PartOf(curl, url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (scheme.empty() || host.empty() || port.empty()) return "";
  return LowerCase(scheme + "://" + host + ":" + port);
}

void Report(std::string* failure, std::string why) {
  if (failure) *failure = std::move(why);
}

}  // namespace

std::string OriginOf(const std::string& url) {
  const CurlLibrary* curl = Curl();
  if (!curl) return "";
  const ParsedUrl parsed = Parse(*curl, url);
  return parsed ? OriginOf(*curl, parsed.get()) : "";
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

  // Every URL requested is the parse checked here, handed to libcurl as it
  // stands: what is compared is what it connects to.
  ParsedUrl current = Parse(*curl, url);
  const std::string origin = current ? OriginOf(*curl, current.get()) : "";
  if (origin.empty()) {
    Report(failure, url + ": not a URL libcurl can fetch");
    return std::nullopt;
  }
  std::string shown = url;
  for (int redirects = 0;; ++redirects) {
    transfer.body.clear();
    transfer.sized = false;
    curl->easy_setopt(handle, CURLOPT_CURLU, current.get());
    Cut cut = Cut::No;
    const CURLcode result = Perform(*curl, handle, pumpEvents, options_, cut);
    if (cut == Cut::Stalled) {
      Report(failure,
             shown + ": no data for " + std::to_string(options_.stallTimeout.count()) + " s");
      return std::nullopt;
    }
    if (cut == Cut::TooSlow) {
      Report(failure, shown + ": slower than " + std::to_string(options_.minBytesPerSecond) +
                          " bytes/s over " + std::to_string(options_.rateWindow.count()) + " s");
      return std::nullopt;
    }
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      Report(failure,
             shown + ": reply larger than " + std::to_string(options_.maxBodyBytes) + " bytes");
      return std::nullopt;
    }
    if (result != CURLE_OK) {
      Report(failure, shown + ": " + curl->easy_strerror(result));
      return std::nullopt;
    }
    long status = 0;
    curl->easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 200 && status <= 299) return std::move(transfer.body);
    char* location = nullptr;
    curl->easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location);
    if (status < 300 || status > 399 || !location) {
      Report(failure, shown + ": HTTP status " + std::to_string(status));
      return std::nullopt;
    }
    const std::string next = location;
    ParsedUrl target = Parse(*curl, next);
    if (!target || OriginOf(*curl, target.get()) != origin) {
      Report(failure, shown + ": redirect to another host refused: " + next);
      return std::nullopt;
    }
    if (redirects == options_.maxRedirects) {
      Report(failure,
             shown + ": more than " + std::to_string(options_.maxRedirects) + " redirects");
      return std::nullopt;
    }
    // The handle drops its reference to the parse it is about to lose.
    curl->easy_setopt(handle, CURLOPT_CURLU, nullptr);
    current = std::move(target);
    shown = next;
  }
}

}  // namespace velora::platform
