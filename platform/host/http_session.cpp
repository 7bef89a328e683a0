/*
 * Makes one libcurl share per session and attaches joined transfers to it; without a share they
 * run unshared.
 */
#include "platform/host/http_session.h"

#include <initializer_list>

namespace velora::platform {

HttpSession::HttpSession(const CurlLibrary& curl) : curl_(curl), share_(curl.share_init()) {
  if (!share_) return;
  for (curl_lock_data shared :
       {CURL_LOCK_DATA_CONNECT, CURL_LOCK_DATA_DNS, CURL_LOCK_DATA_SSL_SESSION})
    curl_.share_setopt(share_, CURLSHOPT_SHARE, shared);
}

HttpSession::~HttpSession() {
  // libcurl won't free a share still in use, so joined handles must be cleaned up first.
  if (share_) curl_.share_cleanup(share_);
}

void HttpSession::join(CURL* handle) const {
  if (share_) curl_.easy_setopt(handle, CURLOPT_SHARE, share_);
}

}  // namespace velora::platform
