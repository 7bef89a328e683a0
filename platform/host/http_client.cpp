#include "platform/host/http_client.h"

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

// One request without following redirects; the transfer's result code. A
// transfer that receives nothing for stallTimeout stops (stalled is set); the
// connect phase has its own, shorter time-out.
CURLcode Perform(const CurlLibrary& curl, CURL* handle, const HttpRequest& request,
                 const std::function<void()>& pumpEvents, std::chrono::milliseconds stallTimeout,
                 bool& stalled) {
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
    if (const curl_off_t now = Received(curl, handle); now != received) {
      received = now;
      lastProgress = Clock::now();
      if (request.progress) ReportProgress(curl, handle, request.progress);
    } else if (Clock::now() - lastProgress >= stallTimeout) {
      stalled = true;
      break;
    }
    if (pumpEvents) pumpEvents();
  }
  CURLcode result = stalled ? CURLE_OPERATION_TIMEDOUT : CURLE_FAILED_INIT;
  int queued = 0;
  while (CURLMsg* message = curl.multi_info_read(multi.get(), &queued))
    if (message->msg == CURLMSG_DONE && message->easy_handle == handle && !stalled)
      result = message->data.result;
  curl.multi_remove_handle(multi.get(), handle);
  return result;
}

HttpResult Failed(const std::string& url, FetchFailure failure) {
  failure.detail = url + ": " + failure.detail;
  HttpResult result;
  result.failure = std::move(failure);
  return result;
}

struct Server {
  std::string host;
  int port = 0;
};

// The host and port a URL names (the scheme's port when it names none).
Server ServerOf(const std::string& url) {
  const std::string origin = OriginOf(url);
  const size_t start = origin.find("://");
  if (start == std::string::npos) return {};
  Server server{origin.substr(start + 3), origin.starts_with("https:") ? 443 : 80};
  std::string& host = server.host;
  if (const size_t at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
  const size_t close = host.starts_with('[') ? host.find(']') : 0;
  const size_t colon = host.find(':', close == std::string::npos ? 0 : close);
  if (colon != std::string::npos) {
    server.port = std::atoi(host.c_str() + colon + 1);
    host.erase(colon);
  }
  if (close != 0 && close != std::string::npos) host = host.substr(1, close - 1);
  return server;
}

}  // namespace

std::string OriginOf(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos || scheme == 0) return "";
  const size_t end = url.find_first_of("/?#\\", scheme + 3);
  return LowerCase(url.substr(0, end));
}

HttpClient::HttpClient(HttpOptions options) : options_(std::move(options)) {}
HttpClient::~HttpClient() = default;
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;

HttpResult HttpClient::fetch(const HttpRequest& request,
                             const std::function<void()>& pumpEvents) const {
  const CurlLibrary* curl = Curl();
  if (!curl) return Failed(request.url, OtherFailure("libcurl.so.4 cannot be loaded"));
  // Declared before the handle, which may use it until its clean-up.
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::unique_ptr<CURL, EasyDeleter> easy(curl->easy_init(), EasyDeleter{curl});
  if (!easy) return Failed(request.url, OtherFailure("libcurl cannot start a transfer"));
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

  const std::string origin = OriginOf(request.url);
  std::string current = request.url;
  for (int redirects = 0;; ++redirects) {
    transfer.body.clear();
    transfer.sized = false;
    errorBuffer[0] = '\0';
    curl->easy_setopt(handle, CURLOPT_URL, current.c_str());
    bool stalled = false;
    const CURLcode code =
        Perform(*curl, handle, request, pumpEvents, options_.stallTimeout, stalled);
    if (stalled) {
      return Failed(current,
                    {FailureReason::NoAnswer, 0,
                     "no data for " + std::to_string(options_.stallTimeout.count()) + " s"});
    }
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      return Failed(current, OtherFailure("reply larger than " +
                                          std::to_string(options_.maxBodyBytes) + " bytes"));
    }
    if (code != CURLE_OK) {
      const std::string words = errorBuffer[0] ? errorBuffer : curl->easy_strerror(code);
      const Server server = ServerOf(current);
      return Failed(current, TransferFailure(code, words, server.host, server.port));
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
    if (status < 300 || status > 399 || !location) return Failed(current, StatusFailure(status));
    const std::string next = location;
    if (origin.empty() || OriginOf(next) != origin)
      return Failed(current, OtherFailure("redirect to another host refused: " + next));
    if (redirects == options_.maxRedirects) {
      return Failed(current, OtherFailure("more than " + std::to_string(options_.maxRedirects) +
                                          " redirects"));
    }
    current = next;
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
