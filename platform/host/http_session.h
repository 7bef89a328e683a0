#pragma once
// What one client's downloads share (a libcurl share): open connections, so
// that a session's requests to the same server go over one connection (and
// one TLS handshake), DNS answers and TLS sessions. Single-threaded, as the
// client is: a nested request made while another waits uses it too.
#include <curl/curl.h>

#include "platform/host/curl_library.h"

namespace velora::platform {

class HttpSession {
 public:
  explicit HttpSession(const CurlLibrary& curl);
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  // Joins a transfer to the session (nothing when the share could not be made).
  void join(CURL* handle) const;

 private:
  const CurlLibrary& curl_;
  CURLSH* share_;
};

}  // namespace velora::platform
