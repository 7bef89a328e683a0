/*
 * Feeds TransferFailure a table of libcurl result codes with error texts and checks the reason and
 * the English detail that come back. Every case is judged against the same requested host and
 * port, so the table also pins down where the words, and not the code alone, pick the reason. A
 * failure made from a bare HTTP status and an empty FetchFailure are checked after the table. The
 * test starts no transfer of its own.
 */
#include "platform/host/http_failure.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace velora::platform {
namespace {

// One code can lead to two reasons: CURLE_PEER_FAILED_VERIFICATION becomes NotTrusted or
// WrongHostName by its words, and CURLE_COULDNT_CONNECT becomes NoAnswer or Proxy by the host and
// port they name. The detail is the reason's phrase with libcurl's words in brackets, but for
// Other the words stand alone.
TEST(HttpFailure, LibcurlsCodesAndWordsBecomeAReasonATechnicianCanActOn) {
  struct Case {
    // An int, as TransferFailure takes it, which keeps http_failure.h free of curl's header.
    int code;
    std::string words;
    FailureReason reason;
    std::string detail;
  } cases[] = {
      {CURLE_PEER_FAILED_VERIFICATION,
       "SSL certificate problem: unable to get local issuer certificate", FailureReason::NotTrusted,
       "the server's certificate is not trusted (SSL certificate problem: unable to get local "
       "issuer certificate)"},
      {CURLE_PEER_FAILED_VERIFICATION, "SSL certificate problem: self-signed certificate",
       FailureReason::NotTrusted,
       "the server's certificate is not trusted (SSL certificate problem: self-signed "
       "certificate)"},
      {CURLE_PEER_FAILED_VERIFICATION,
       "SSL: no alternative certificate subject name matches target host name 'school.example'",
       FailureReason::WrongHostName,
       "the certificate is for another host name (SSL: no alternative certificate subject name "
       "matches target host name 'school.example')"},
      {CURLE_COULDNT_CONNECT,
       "Failed to connect to school.example port 443 after 3 ms: Couldn't connect to server",
       FailureReason::NoAnswer,
       "no answer from the server (Failed to connect to school.example port 443 after 3 ms: "
       "Couldn't connect to server)"},
      {CURLE_OPERATION_TIMEDOUT, "Connection timed out after 10001 milliseconds",
       FailureReason::NoAnswer,
       "no answer from the server (Connection timed out after 10001 "
       "milliseconds)"},
      // A refused connection to another host or port than the URL's is the proxy's.
      {CURLE_COULDNT_CONNECT,
       "Failed to connect to proxy.school port 3128 after 1 ms: Couldn't connect to server",
       FailureReason::Proxy,
       "the proxy failed (Failed to connect to proxy.school port 3128 after 1 ms: Couldn't "
       "connect to server)"},
      {CURLE_COULDNT_CONNECT,
       "Failed to connect to school.example port 3128 after 1 ms: Couldn't connect to server",
       FailureReason::Proxy,
       "the proxy failed (Failed to connect to school.example port 3128 after 1 ms: Couldn't "
       "connect to server)"},
      {CURLE_COULDNT_RESOLVE_PROXY, "Could not resolve proxy: proxy.school", FailureReason::Proxy,
       "the proxy failed (Could not resolve proxy: proxy.school)"},
      {CURLE_RECV_ERROR, "CONNECT tunnel failed, response 403", FailureReason::Proxy,
       "the proxy failed (CONNECT tunnel failed, response 403)"},
      {CURLE_COULDNT_RESOLVE_HOST, "Could not resolve host: school.example",
       FailureReason::UnknownHost,
       "the server's name is not known (Could not resolve host: school.example)"},
      {CURLE_URL_MALFORMAT, "URL using bad/illegal format or missing URL", FailureReason::Other,
       "URL using bad/illegal format or missing URL"},
  };
  for (const Case& c : cases) {
    // The request is for school.example at 443, so a failed connection to exactly that pair is
    // NoAnswer; proxy.school at 3128, or school.example at 3128, differs in host or port and must
    // come out as Proxy.
    const FetchFailure failure = TransferFailure(c.code, c.words, "school.example", 443);
    // Several cases share a code, so the words are printed to tell which one failed.
    EXPECT_EQ(failure.reason, c.reason) << c.words;
    EXPECT_EQ(failure.detail, c.detail);
  }
  EXPECT_EQ(StatusFailure(403).detail, "HTTP status 403");
  EXPECT_EQ(StatusFailure(403).status, 403);
  // A default FetchFailure has the reason None, which its operator bool turns into false.
  EXPECT_FALSE(FetchFailure{});
}

}  // namespace
}  // namespace velora::platform
