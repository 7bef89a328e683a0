/*
 * Turns the outcomes of downloads, page unpacking and lesson list reading into sentences for the
 * learner. ReadRetrievalTexts fills one RetrievalTexts from the language file, and the other
 * functions take it as their first argument and keep no state of their own. The two ReasonText
 * overloads pick a sentence by failure code, while DamagedListText and ProgressText put values
 * into the numbered places of a template. Each code leads to some sentence, so callers need no
 * fallback.
 */
#include "navigation/retrieval_texts.h"

#include "common/path_helpers.h"
#include "shell/language_texts.h"

namespace velora::navigation {

RetrievalTexts ReadRetrievalTexts(const platform::FileSystem& files, const SessionState& state) {
  RetrievalTexts texts;
  // Each key is paired with the address of a field of the local object, which already holds the
  // English texts. A new field needs a row here, or its English text stays in every language.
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
                            {"ProgressUnsized", &texts.ProgressUnsized},
                            {"DamagedHeading", &texts.DamagedHeading},
                            {"Missing", &texts.Missing},
                            {"Folder", &texts.Folder},
                            {"Empty", &texts.Empty},
                            {"TooLarge", &texts.TooLarge},
                            {"Unreadable", &texts.Unreadable},
                            {"NotAPage", &texts.NotAPage},
                            {"CutShort", &texts.CutShort},
                            {"DamagedList", &texts.DamagedList},
                            {"NotText", &texts.NotText}});
  return texts;
}

std::string ReasonText(const RetrievalTexts& texts, const content::RetrievalFailure& failure) {
  using platform::FailureReason;
  switch (failure.reason) {
    case FailureReason::HttpStatus:
      // A status of 404 gives "the server answered with status 404" with the English text.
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
    // Both leave the switch for the common return, as would a value outside the enumeration. With
    // no default label, a compiler can warn when a new reason is not handled.
    case FailureReason::None:
    case FailureReason::Other:
      break;
  }
  return texts.Other;
}

std::string ReasonText(const RetrievalTexts& texts, content::ContainerFault fault) {
  using enum content::ContainerFault;
  switch (fault) {
    // None shares the sentence for a missing file, so a call without a real fault still yields a
    // text.
    case None:
    case Missing:
      return texts.Missing;
    case Folder:
      return texts.Folder;
    case Empty:
      return texts.Empty;
    case TooLarge:
      return texts.TooLarge;
    case Unreadable:
      return texts.Unreadable;
    case NoMagic:
      return texts.NotAPage;
    case CutShort:
      break;
  }
  return texts.CutShort;
}

std::string DamagedListText(const RetrievalTexts& texts, int lesson, navigation::ListFault fault) {
  using enum navigation::ListFault;
  // Starts as the answer for CutShort, whose case below changes nothing. For lesson 3 and Missing
  // the English result begins "The list of pages of lesson 3 cannot be used: the file is not
  // there."
  std::string reason = texts.CutShort;
  switch (fault) {
    case Folder:
      reason = texts.Folder;
      break;
    case Unreadable:
      reason = texts.Unreadable;
      break;
    case Missing:
      reason = texts.Missing;
      break;
    // No fault is worded as an empty file here, unlike in ReasonText, where None is worded as a
    // missing one.
    case None:
    case Empty:
      reason = texts.Empty;
      break;
    case NotText:
      reason = texts.NotText;
      break;
    case CutShort:
      break;
  }
  return FilledIn(texts.DamagedList, {std::to_string(lesson), reason});
}

std::string ProgressText(const RetrievalTexts& texts, const std::string& file,
                         std::uint64_t received, std::optional<std::uint64_t> total) {
  // Tests whether a total is known, not its value: a known total of 0 still uses the longer text.
  // 8192 bytes of slow.wav read "Fetching slow.wav: 8192 bytes", or "8192 of 16384 bytes" once the
  // total is known.
  if (!total) return FilledIn(texts.ProgressUnsized, {file, std::to_string(received)});
  return FilledIn(texts.Progress, {file, std::to_string(received), std::to_string(*total)});
}

}  // namespace velora::navigation
