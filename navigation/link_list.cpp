#include "navigation/link_list.h"

#include <algorithm>

#include "common/path_helpers.h"
#include "platform/host/file_system.h"

namespace velora::navigation {
namespace {

constexpr std::string_view kMissing = "-";

constexpr char FoldAsciiCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// Position of pattern (lower case) in text at or after from, letter case
// ignored. Candidates are found by a plain search for each case of the first
// character, the nearer one tried first: no byte is looked at one by one.
std::size_t FindIgnoringCase(std::string_view text, std::string_view pattern, std::size_t from) {
  constexpr std::size_t npos = std::string_view::npos;
  if (pattern.empty()) return from <= text.size() ? from : npos;
  const char first = pattern[0];
  const char capital = (first >= 'a' && first <= 'z') ? char(first - 32) : first;
  std::size_t nextFirst = text.find(first, from);
  std::size_t nextCapital = capital == first ? npos : text.find(capital, from);
  for (;;) {
    const std::size_t i = std::min(nextFirst, nextCapital);
    if (i == npos || i + pattern.size() > text.size()) return npos;
    std::size_t k = 1;
    while (k < pattern.size() && FoldAsciiCase(text[i + k]) == pattern[k]) ++k;
    if (k == pattern.size()) return i;
    if (i == nextFirst) nextFirst = text.find(first, i + 1);
    else nextCapital = text.find(capital, i + 1);
  }
}

// Every CR LF pair removed, also the pairs that removing others brings
// together ("\r\r\n\n" leaves nothing): the result holds no pair.
std::string RemoveLineBreaks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  std::size_t position = 0;
  for (std::size_t pair = text.find("\r\n"); pair != std::string_view::npos;
       pair = text.find("\r\n", position)) {
    result.append(text.substr(position, pair - position));
    position = pair + 2;
    while (!result.empty() && result.back() == '\r' && position < text.size() &&
           text[position] == '\n') {
      result.pop_back();
      ++position;
    }
  }
  result.append(text.substr(position));
  return result;
}

// The text between the first double quote at or after from and the next one,
// or "-" when from is npos or either quote is missing.
std::string QuotedAfter(std::string_view text, std::size_t from) {
  if (from == std::string_view::npos) return std::string(kMissing);
  const std::size_t open = text.find('"', from);
  if (open == std::string_view::npos) return std::string(kMissing);
  const std::size_t close = text.find('"', open + 1);
  if (close == std::string_view::npos) return std::string(kMissing);
  return std::string(text.substr(open + 1, close - open - 1));
}

// Every "<...>" removed, in one pass: the text before a removed tag never holds
// a "<", so removing tags one at a time from the left gives the same text.
std::string WithoutTags(std::string_view element) {
  std::string text;
  text.reserve(element.size());
  std::size_t position = 0;
  for (std::size_t open = element.find('<'); open != std::string_view::npos;
       open = element.find('<', position)) {
    const std::size_t close = element.find('>', open);
    if (close == std::string_view::npos) break;  // an unclosed "<" stays, with what follows
    text.append(element.substr(position, open - position));
    position = close + 1;
  }
  text.append(element.substr(position));
  return text;
}

std::string VisibleText(std::string_view element) {
  std::string text = WithoutTags(element);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string(kMissing);
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  // Four passes in this order: runs of up to 34 spaces end as one.
  for (std::string_view run : {"    ", "   ", "  ", "  "}) text = ReplaceAll(text, run, " ");
  return text;
}

}  // namespace

std::string ReadWholeFile(const platform::FileSystem& files, const std::string& path) {
  if (!files.exists(path, platform::Visibility::Normal)) return "";
  return files.readAll(path).value_or("");
}

LinkEntry MakeLinkEntry(std::string_view element) {
  LinkEntry entry;
  entry.ElementText = RemoveLineBreaks(element);
  const std::string_view text = entry.ElementText;
  entry.Href = QuotedAfter(text, FindIgnoringCase(text, "href", 0));
  entry.LinkText = VisibleText(text);
  const std::size_t tagEnd = text.find('>');
  const std::string_view openingTag =
      tagEnd == std::string_view::npos ? text : text.substr(0, tagEnd + 1);
  entry.IlyText = QuotedAfter(openingTag, FindIgnoringCase(openingTag, "ily", 0));
  return entry;
}

void ScanLinks(LinkList& list, std::string_view pageText) {
  // Entries after LinkCount are empty already.
  for (int32_t i = 1; i <= list.LinkCount; ++i) list.Entries[i] = LinkEntry{};
  list.LinkCount = 0;
  std::size_t start = 0;
  while (list.LinkCount < kMaxLinks) {
    const std::size_t anchor = FindIgnoringCase(pageText, "<a ", start);
    if (anchor == std::string_view::npos) return;
    const std::size_t tagEnd = pageText.find('>', anchor + 1);
    if (tagEnd == std::string_view::npos) return;
    const std::size_t closing = FindIgnoringCase(pageText, "</a>", tagEnd);
    if (closing == std::string_view::npos) return;
    list.Entries[++list.LinkCount] = MakeLinkEntry(pageText.substr(anchor, closing + 4 - anchor));
    start = closing;
  }
}

void LoadHtmlTag(LinkList& list, const platform::FileSystem& files, const std::string& path) {
  const std::string text = ReadWholeFile(files, path);
  if (text.empty()) return;
  ScanLinks(list, text);
}

int32_t FindLinkByHref(const LinkList& list, std::string_view name) {
  for (int32_t i = 1; i <= list.LinkCount; ++i)
    if (list.Entries[i].Href == name) return i;
  return 0;
}

}  // namespace velora::navigation
