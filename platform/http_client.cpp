/*
 * Fetches one URL per call on a fresh pair of libcurl easy and multi handles, so calls can nest.
 * get sets up the transfer, then alternates between letting libcurl work, waiting briefly and
 * calling pumpEvents. CollectBody gathers the body in a Transfer on get's stack, and the outcome
 * is judged only after the loop.
 */
#include "platform/http_client.h"

#include <memory>

#include "platform/curl_library.h"

namespace velora::platform {
namespace {

constexpr int kPumpIntervalMs = 20;

struct Transfer {
  std::string body;
  std::size_t limit = 0;
  bool tooLarge = false;
};

size_t CollectBody(char* data, size_t size, size_t count, void* context) {
  auto* transfer = static_cast<Transfer*>(context);
  size_t bytes = size * count;
  // Checked before appending, so the body never grows past the limit; a body of exactly limit
  // bytes still passes.
  if (transfer->body.size() + bytes > transfer->limit) {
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

}  // namespace

HttpClient::HttpClient(HttpOptions options) : options_(options) {}

std::optional<std::string> HttpClient::get(const std::string& url,
                                           const std::function<void()>& pumpEvents) const {
  const CurlLibrary* curl = Curl();
  if (!curl) return std::nullopt;
  std::unique_ptr<CURL, EasyDeleter> easy(curl->easy_init(), EasyDeleter{curl});
  std::unique_ptr<CURLM, MultiDeleter> multi(curl->multi_init(), MultiDeleter{curl});
  if (!easy || !multi) return std::nullopt;

  Transfer transfer;
  transfer.limit = options_.maxBodyBytes;
  CURL* handle = easy.get();
  curl->easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl->easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl->easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
  // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
  curl->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
  curl->easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
  // Turns down a reply whose announced length is too large before its body is read; CollectBody
  // catches those that announce none.
  curl->easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
  curl->easy_setopt(handle, CURLOPT_WRITEFUNCTION, CollectBody);
  curl->easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  if (curl->multi_add_handle(multi.get(), handle) != CURLM_OK) return std::nullopt;

  int running = 1;
  while (running > 0) {
    if (curl->multi_perform(multi.get(), &running) != CURLM_OK) break;
    if (running == 0) break;
    // Returns early when there is network activity, so kPumpIntervalMs is the longest wait between
    // two calls of pumpEvents.
    if (curl->multi_poll(multi.get(), nullptr, 0, kPumpIntervalMs, nullptr) != CURLM_OK) break;
    if (pumpEvents) pumpEvents();
  }

  // Starts as a failure, so a loop left by an error, with no CURLMSG_DONE queued, ends in nullopt.
  CURLcode result = CURLE_FAILED_INIT;
  int queued = 0;
  // The result is copied out here because a message does not outlive multi_remove_handle.
  while (CURLMsg* message = curl->multi_info_read(multi.get(), &queued))
    if (message->msg == CURLMSG_DONE && message->easy_handle == handle) result = message->data.result;
  long status = 0;
  curl->easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  curl->multi_remove_handle(multi.get(), handle);

  if (result != CURLE_OK || transfer.tooLarge || status < 200 || status > 299) return std::nullopt;
  return std::move(transfer.body);
}

}  // namespace velora::platform
