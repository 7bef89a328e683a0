#pragma once
// Why a retrieval failed, in words a school's technician can act on: the
// kind (the learner's page says it in the explanation language) and a line
// in English with libcurl's own words (stderr, velora-tool).
#include <string>
#include <string_view>

namespace velora::platform {

enum class FailureReason {
  None,
  HttpStatus,         // the server answered with another status than 2xx
  NotTrusted,         // the server's certificate is not trusted
  WrongHostName,      // the certificate is for another host name
  NoAnswer,           // no answer from the server (refused, timed out, stalled)
  UnknownHost,        // the server's name is not known
  Proxy,              // the proxy failed (no answer, refused the tunnel)
  FolderNotWritable,  // the cache folder cannot be written
  Other,
};

struct FetchFailure {
  FailureReason reason = FailureReason::None;
  long status = 0;     // with HttpStatus
  std::string detail;  // the English words of the reason

  explicit operator bool() const { return reason != FailureReason::None; }
};

// The failure of a transfer that ended with libcurl result code curlCode
// (not 0), its error buffer, and the host and port of the URL requested (a
// connection refused by another host or port is the proxy's).
FetchFailure TransferFailure(int curlCode, std::string_view errorBuffer, std::string_view urlHost,
                             int urlPort);

// A reply with a status other than 2xx (redirects are the client's).
FetchFailure StatusFailure(long status);

FetchFailure OtherFailure(std::string detail);

}  // namespace velora::platform
