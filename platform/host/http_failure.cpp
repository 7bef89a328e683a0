/*
 * Sorts failed requests into FetchFailure values: a reason, an HTTP status (0 unless a status was
 * the cause) and a text for the reader. For transfer errors the libcurl code decides first, and
 * where one code covers several causes the wording of the error buffer settles it.
 */
#include "platform/host/http_failure.h"

#include <curl/curl.h>

#include "common/path_helpers.h"

namespace velora::platform {
namespace {

FetchFailure Failure(FailureReason reason, std::string_view words, std::string_view curlWords) {
  return {reason, 0, std::string(words) + " (" + std::string(curlWords) + ")"};
}

// Only text is lowercased, so part must be given in lower case.
bool Mentions(std::string_view text, std::string_view part) {
  return LowerCase(text).find(part) != std::string::npos;
}

// libcurl names the host and port it could not reach ("Failed to connect to
// HOST port PORT ..."): the proxy's when one is used.
bool RefusedByAnotherHost(std::string_view errorBuffer, std::string_view urlHost, int urlPort) {
  constexpr std::string_view kPrefix = "Failed to connect to ";
  if (!errorBuffer.starts_with(kPrefix)) return false;
  // The trailing space ends the port number: without it, port 80 would also match a message about
  // port 8080.
  const std::string expected = LowerCase(urlHost) + " port " + std::to_string(urlPort) + " ";
  return !LowerCase(errorBuffer.substr(kPrefix.size())).starts_with(expected);
}

}  // namespace

FetchFailure TransferFailure(int curlCode, std::string_view errorBuffer, std::string_view urlHost,
                             int urlPort) {
  switch (curlCode) {
    case CURLE_PEER_FAILED_VERIFICATION:
      // OpenSSL's words: "... subject name ... does not match target host name"
      // for a name; anything else (unknown issuer, self-signed, expired) is trust.
      if (Mentions(errorBuffer, "subject name"))
        return Failure(FailureReason::WrongHostName, "the certificate is for another host name",
                       errorBuffer);
      return Failure(FailureReason::NotTrusted, "the server's certificate is not trusted",
                     errorBuffer);
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_PROXY:
      return Failure(FailureReason::Proxy, "the proxy failed", errorBuffer);
    case CURLE_COULDNT_RESOLVE_HOST:
      return Failure(FailureReason::UnknownHost, "the server's name is not known", errorBuffer);
    // These codes arise on the way to a proxy as well as to the server, so the message decides: it
    // mentions a proxy or tunnel, or names a host and port other than the URL's.
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      if (Mentions(errorBuffer, "proxy") || Mentions(errorBuffer, "connect tunnel") ||
          RefusedByAnotherHost(errorBuffer, urlHost, urlPort))
        return Failure(FailureReason::Proxy, "the proxy failed", errorBuffer);
      return Failure(FailureReason::NoAnswer, "no answer from the server", errorBuffer);
    // Unsorted codes keep libcurl's words alone, with no explanation in front.
    default:
      return {FailureReason::Other, 0, std::string(errorBuffer)};
  }
}

FetchFailure StatusFailure(long status) {
  return {FailureReason::HttpStatus, status, "HTTP status " + std::to_string(status)};
}

FetchFailure OtherFailure(std::string detail) {
  return {FailureReason::Other, 0, std::move(detail)};
}

}  // namespace velora::platform
