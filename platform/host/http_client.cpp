#include "platform/host/http_client.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "common/path_helpers.h"
#include "platform/host/curl_library.h"
#include "platform/host/http_session.h"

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
  HttpValidators validators{};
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

// A header's value when the line is that header, "" otherwise. A value with
// control characters, or longer than any validator needs, is not one to keep
// and send back.
std::string HeaderValue(std::string_view line, std::string_view name) {
  if (line.size() <= name.size() || line[name.size()] != ':' ||
      LowerCase(line.substr(0, name.size())) != name)
    return "";
  std::string_view value = line.substr(name.size() + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
    value.remove_suffix(1);
  constexpr size_t kLongestValue = 1024;
  if (value.size() > kLongestValue) return "";
  for (char c : value)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "";
  return std::string(value);
}

size_t CollectHeader(char* data, size_t size, size_t count, void* context) {
  auto* transfer = static_cast<Transfer*>(context);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) transfer->validators = {};  // a new reply (redirect, 100)
  if (std::string etag = HeaderValue(line, "etag"); !etag.empty())
    transfer->validators.etag = std::move(etag);
  if (std::string modified = HeaderValue(line, "last-modified"); !modified.empty())
    transfer->validators.lastModified = std::move(modified);
  return size * count;
}

struct EasyDeleter {
  const CurlLibrary* curl;
  void operator()(CURL* easy) const { curl->easy_cleanup(easy); }
};
struct MultiDeleter {
  const CurlLibrary* curl;
  void operator()(CURLM* multi) const { curl->multi_cleanup(multi); }
};

struct ListDeleter {
  const CurlLibrary* curl;
  void operator()(curl_slist* list) const { curl->slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// The conditional request's headers; null without validators.
HeaderList ConditionalHeaders(const CurlLibrary& curl, const HttpValidators& stored) {
  HeaderList list(nullptr, ListDeleter{&curl});
  auto add = [&](const std::string& header) {
    if (curl_slist* longer = curl.slist_append(list.get(), header.c_str())) {
      (void)list.release();
      list.reset(longer);
    }
  };
  if (!stored.etag.empty()) add("If-None-Match: " + stored.etag);
  if (!stored.lastModified.empty()) add("If-Modified-Since: " + stored.lastModified);
  return list;
}

// Bytes received so far, headers included.
curl_off_t Received(const CurlLibrary& curl, CURL* handle) {
  curl_off_t body = 0;
  long headers = 0;
  curl.easy_getinfo(handle, CURLINFO_SIZE_DOWNLOAD_T, &body);
  curl.easy_getinfo(handle, CURLINFO_HEADER_SIZE, &headers);
  return body + headers;
}

void ReportProgress(const CurlLibrary& curl, CURL* handle,
                    const std::function<void(const HttpProgress&)>& progress) {
  curl_off_t body = 0;
  curl_off_t total = -1;
  curl.easy_getinfo(handle, CURLINFO_SIZE_DOWNLOAD_T, &body);
  curl.easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
  HttpProgress now{static_cast<std::uint64_t>(std::max<curl_off_t>(body, 0)), std::nullopt};
  if (total >= 0) now.total = static_cast<std::uint64_t>(total);
  progress(now);
}

// How a transfer was cut short by the loop below, if it was.
enum class Cut { No, Stalled, TooSlow };

// One request without following redirects; the transfer's result code. A
// transfer that receives nothing for stallTimeout, or less than the minimum
// rate over a rate window, stops (cut says which); the connect phase has its
// own, shorter time-out.
CURLcode Perform(const CurlLibrary& curl, CURL* handle, const HttpRequest& request,
                 const std::function<void()>& pumpEvents, const HttpOptions& options, Cut& cut) {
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
      if (request.progress) ReportProgress(curl, handle, request.progress);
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

HttpResult Failed(const std::string& url, FetchFailure failure) {
  failure.detail = url + ": " + failure.detail;
  HttpResult result;
  result.failure = std::move(failure);
  return result;
}

}  // namespace

std::string OriginOf(const std::string& url) {
  const CurlLibrary* curl = Curl();
  if (!curl) return "";
  const ParsedUrl parsed = Parse(*curl, url);
  return parsed ? OriginOf(*curl, parsed.get()) : "";
}

HttpClient::HttpClient(HttpOptions options) : options_(std::move(options)) {}
HttpClient::~HttpClient() = default;
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;

HttpResult HttpClient::fetch(const HttpRequest& request,
                             const std::function<void()>& pumpEvents) const {
  const std::string& url = request.url;
  const CurlLibrary* curl = Curl();
  if (!curl) return Failed(url, OtherFailure("libcurl.so.4 cannot be loaded"));
  // Declared before the handle, which may use it until its clean-up.
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::unique_ptr<CURL, EasyDeleter> easy(curl->easy_init(), EasyDeleter{curl});
  if (!easy) return Failed(url, OtherFailure("libcurl cannot start a transfer"));
  if (!session_) session_ = std::make_unique<HttpSession>(*curl);
  CURL* handle = easy.get();
  session_->join(handle);
  Transfer transfer{curl, handle, {}, options_.maxBodyBytes};
  const HeaderList conditions = ConditionalHeaders(*curl, request.stored);
  curl->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
  curl->easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");  // every coding libcurl decodes
  curl->easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
  if (!options_.caFile.empty()) curl->easy_setopt(handle, CURLOPT_CAINFO, options_.caFile.c_str());
  if (conditions) curl->easy_setopt(handle, CURLOPT_HTTPHEADER, conditions.get());
  curl->easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                    static_cast<long>(options_.connectTimeout.count()));
  curl->easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
  curl->easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                    static_cast<curl_off_t>(options_.maxBodyBytes));
  curl->easy_setopt(handle, CURLOPT_WRITEFUNCTION, CollectBody);
  curl->easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl->easy_setopt(handle, CURLOPT_HEADERFUNCTION, CollectHeader);
  curl->easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);

  // Every URL requested is the parse checked here, handed to libcurl as it
  // stands: what is compared is what it connects to.
  ParsedUrl current = Parse(*curl, url);
  const std::string origin = current ? OriginOf(*curl, current.get()) : "";
  if (origin.empty()) return Failed(url, OtherFailure("not a URL libcurl can fetch"));
  std::string shown = url;
  for (int redirects = 0;; ++redirects) {
    transfer.body.clear();
    transfer.sized = false;
    errorBuffer[0] = '\0';
    curl->easy_setopt(handle, CURLOPT_CURLU, current.get());
    Cut cut = Cut::No;
    const CURLcode code = Perform(*curl, handle, request, pumpEvents, options_, cut);
    if (cut == Cut::Stalled) {
      return Failed(shown, {FailureReason::NoAnswer, 0,
                            "no data for " + std::to_string(options_.stallTimeout.count()) + " s"});
    }
    if (cut == Cut::TooSlow) {
      return Failed(
          shown,
          OtherFailure("slower than " + std::to_string(options_.minBytesPerSecond) +
                       " bytes/s over " + std::to_string(options_.rateWindow.count()) + " s"));
    }
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      return Failed(shown, OtherFailure("reply larger than " +
                                        std::to_string(options_.maxBodyBytes) + " bytes"));
    }
    if (code != CURLE_OK) {
      const std::string words = errorBuffer[0] ? errorBuffer : curl->easy_strerror(code);
      const std::string port = PartOf(*curl, current.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
      return Failed(shown,
                    TransferFailure(code, words, PartOf(*curl, current.get(), CURLUPART_HOST),
                                    std::atoi(port.c_str())));
    }
    long status = 0;
    curl->easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 200 && status <= 299) {
      HttpResult result;
      result.body = std::move(transfer.body);
      result.validators = std::move(transfer.validators);
      return result;
    }
    if (status == 304 && conditions) {
      HttpResult result;
      result.notModified = true;
      result.validators = std::move(transfer.validators);
      return result;
    }
    char* location = nullptr;
    curl->easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location);
    if (status < 300 || status > 399 || !location) return Failed(shown, StatusFailure(status));
    const std::string next = location;
    ParsedUrl target = Parse(*curl, next);
    if (!target || OriginOf(*curl, target.get()) != origin)
      return Failed(shown, OtherFailure("redirect to another host refused: " + next));
    if (redirects == options_.maxRedirects) {
      return Failed(
          shown, OtherFailure("more than " + std::to_string(options_.maxRedirects) + " redirects"));
    }
    // The handle drops its reference to the parse it is about to lose.
    curl->easy_setopt(handle, CURLOPT_CURLU, nullptr);
    current = std::move(target);
    shown = next;
  }
}

std::optional<std::string> HttpClient::get(const std::string& url,
                                           const std::function<void()>& pumpEvents,
                                           std::string* failure) const {
  HttpResult result = fetch(HttpRequest{url, {}, {}}, pumpEvents);
  if (!result.body && failure) *failure = result.failure.detail;
  return std::move(result.body);
}

}  // namespace velora::platform
