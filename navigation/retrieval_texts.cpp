#include "navigation/retrieval_texts.h"

#include "common/path_helpers.h"
#include "shell/language_texts.h"

namespace velora::navigation {

RetrievalTexts ReadRetrievalTexts(const platform::FileSystem& files, const SessionState& state) {
  RetrievalTexts texts;
  shell::ReadLanguageTexts(files, state, "Retrieval",
                           {{"Heading", &texts.Heading},
                            {"File", &texts.File},
                            {"Reason", &texts.Reason},
                            {"Advice", &texts.Advice},
                            {"HttpStatus", &texts.HttpStatus},
                            {"NotTrusted", &texts.NotTrusted},
                            {"WrongHostName", &texts.WrongHostName},
                            {"NoAnswer", &texts.NoAnswer},
                            {"UnknownHost", &texts.UnknownHost},
                            {"Proxy", &texts.Proxy},
                            {"FolderNotWritable", &texts.FolderNotWritable},
                            {"Other", &texts.Other},
                            {"Progress", &texts.Progress},
                            {"ProgressUnsized", &texts.ProgressUnsized}});
  return texts;
}

std::string ReasonText(const RetrievalTexts& texts, const content::RetrievalFailure& failure) {
  using platform::FailureReason;
  switch (failure.reason) {
    case FailureReason::HttpStatus:
      return FilledIn(texts.HttpStatus, {std::to_string(failure.status)});
    case FailureReason::NotTrusted:
      return texts.NotTrusted;
    case FailureReason::WrongHostName:
      return texts.WrongHostName;
    case FailureReason::NoAnswer:
      return texts.NoAnswer;
    case FailureReason::UnknownHost:
      return texts.UnknownHost;
    case FailureReason::Proxy:
      return texts.Proxy;
    case FailureReason::FolderNotWritable:
      return texts.FolderNotWritable;
    case FailureReason::None:
    case FailureReason::Other:
      break;
  }
  return texts.Other;
}

std::string ProgressText(const RetrievalTexts& texts, const std::string& file,
                         std::uint64_t received, std::optional<std::uint64_t> total) {
  if (!total) return FilledIn(texts.ProgressUnsized, {file, std::to_string(received)});
  return FilledIn(texts.Progress, {file, std::to_string(received), std::to_string(*total)});
}

}  // namespace velora::navigation
