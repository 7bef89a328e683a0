#pragma once
// What the windows say about downloads and damaged content, in the
// explanation language: the failure page (failure_page.h), the progress line
// and the message of a lesson list that cannot be used. The language file's
// section "Retrieval" gives them; a missing key keeps the English text.
#include <cstdint>
#include <optional>
#include <string>

#include "common/session_state.h"
#include "content/container.h"
#include "content/content_store.h"
#include "navigation/lesson_list.h"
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
  // A page or index that is there (or should be) but gives no page.
  std::string DamagedHeading = "This page cannot be shown";
  std::string Missing = "the file is not there";
  std::string Folder = "there is a folder where the file should be";
  std::string Empty = "the file is empty";
  std::string TooLarge = "the file is too large to be a page";
  std::string Unreadable = "the file cannot be read";
  std::string NotAPage = "the file is not a lesson page (it may have been saved in another form)";
  std::string CutShort = "the file is damaged or cut short";
  // A lesson list that cannot be used: the lesson's number and why.
  std::string DamagedList =
      "The list of pages of lesson %1 cannot be used: %2. Please reinstall the program.";
  std::string NotText = "the file is not plain text (it may have been saved as Unicode)";
};

RetrievalTexts ReadRetrievalTexts(const platform::FileSystem& files, const SessionState& state);

// Why the retrieval failed, in the learner's words.
std::string ReasonText(const RetrievalTexts& texts, const content::RetrievalFailure& failure);

// Why a page or the index gives no page, in the learner's words.
std::string ReasonText(const RetrievalTexts& texts, content::ContainerFault fault);

// The message for a lesson list that cannot be used.
std::string DamagedListText(const RetrievalTexts& texts, int lesson, navigation::ListFault fault);

// The progress line of a download under way.
std::string ProgressText(const RetrievalTexts& texts, const std::string& file,
                         std::uint64_t received, std::optional<std::uint64_t> total);

}  // namespace velora::navigation
