#pragma once
// What the windows say about downloads, in the explanation language: the
// failure page (failure_page.h) and the progress line. The language file's
// section "Retrieval" gives them; a missing key keeps the English text.
#include <cstdint>
#include <optional>
#include <string>

#include "common/session_state.h"
#include "content/content_store.h"
#include "platform/host/file_system.h"

namespace velora::navigation {

struct RetrievalTexts {
  std::string Heading = "This page could not be fetched";
  std::string File = "File:";
  std::string Reason = "Reason:";
  std::string Advice = "Please tell the school's technician. The line below says what went wrong.";
  std::string HttpStatus = "the server answered with status %1";
  std::string NotTrusted = "the server's certificate is not trusted";
  std::string WrongHostName = "the certificate is for another host name";
  std::string NoAnswer = "no answer from the server";
  std::string UnknownHost = "the server's name is not known";
  std::string Proxy = "the proxy failed";
  std::string FolderNotWritable = "the folder cannot be written";
  std::string Other = "the file could not be fetched";
  std::string Progress = "Fetching %1: %2 of %3 bytes";
  std::string ProgressUnsized = "Fetching %1: %2 bytes";
};

RetrievalTexts ReadRetrievalTexts(const platform::FileSystem& files, const SessionState& state);

// Why the retrieval failed, in the learner's words.
std::string ReasonText(const RetrievalTexts& texts, const content::RetrievalFailure& failure);

// The progress line of a download under way.
std::string ProgressText(const RetrievalTexts& texts, const std::string& file,
                         std::uint64_t received, std::optional<std::uint64_t> total);

}  // namespace velora::navigation
