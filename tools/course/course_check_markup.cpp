/*
 * Scans a page's text for what it embeds and for what the courseware will not run, without
 * building a document tree. Searches run on a lower-cased copy, while values and line numbers are
 * taken from the original at the same positions, so both texts must have the same length. Quoted
 * attributes are sorted by Classify into pictures, movies, frames and unsupported items. Three
 * further scans add inline scripts, handlers and javascript: addresses, so the unsupported list is
 * grouped by scan and is not in line order.
 */
#include "tools/course/course_check_markup.h"

#include <algorithm>
#include <cctype>

#include "common/path_helpers.h"
#include "platform/browser.h"

namespace velora::tools {
namespace {

// Lines count from 1, and a position on a line break still belongs to the line it ends.
int LineAt(const std::string& text, size_t at) {
  return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
}

// The name of the element whose tag holds position at, lower-cased.
std::string TagAt(const std::string& lower, size_t at) {
  // Takes the nearest "<" at or before the position. A closing tag gives "", since "/" is not part
  // of a name.
  const size_t open = lower.rfind('<', at);
  if (open == std::string::npos) return "";
  size_t end = open + 1;
  while (end < lower.size() && std::isalnum(static_cast<unsigned char>(lower[end]))) ++end;
  return lower.substr(open + 1, end - open - 1);
}

bool IsMovieName(const std::string& lowerValue) {
  return lowerValue.find(".dll") != std::string::npos;
}

bool IsRemote(const std::string& lowerValue) {
  return lowerValue.find("://") != std::string::npos || lowerValue.rfind("//", 0) == 0;
}

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }

// The first event handler (on...=) of the tag that opens at position open,
// or "".
std::string HandlerIn(const std::string& lower, size_t open) {
  // Passes over closing tags, comments and a bare "<" in text, where no letter follows.
  if (open + 1 >= lower.size() || !std::isalpha(static_cast<unsigned char>(lower[open + 1])))
    return "";
  const size_t close = std::min(lower.find('>', open), lower.size());
  for (size_t at = lower.find("on", open); at < close; at = lower.find("on", at + 1)) {
    // The name must follow white space, so the "on" in "<button" is skipped. The "<" lies before
    // the search's first hit, so at - 1 stays inside the string.
    if (!std::isspace(static_cast<unsigned char>(lower[at - 1]))) continue;
    size_t end = at + 2;
    while (end < close && std::isalpha(static_cast<unsigned char>(lower[end]))) ++end;
    size_t equals = end;
    while (equals < close && std::isspace(static_cast<unsigned char>(lower[equals]))) ++equals;
    // At least one letter must follow "on": "onclick =" counts, "on=" does not.
    if (end > at + 2 && equals < close && lower[equals] == '=') return lower.substr(at, end - at);
  }
  return "";
}

// What an element's source is, by its value and tag.
void Classify(PageMarkup& found, const std::string& tag, const std::string& attribute,
              const std::string& value, int line) {
  const std::string lowerValue = LowerCase(value);
  // The order of the tests decides. A .dll name is a movie whatever its tag or address, so an
  // iframe of a movie is not looked for as a frame, and an embed is refused only when it is
  // neither a movie nor remote.
  if (IsMovieName(lowerValue)) {
    found.movies.push_back({value, line});
  } else if (IsRemote(lowerValue)) {
    found.unsupported.push_back(
        {value + " is not on the course: the courseware never loads it", line});
  } else if (tag == "iframe" || tag == "frame") {
    found.frames.push_back({value, line});
  } else if (tag == "embed" || tag == "object") {
    found.unsupported.push_back(
        {"<" + tag + "> of " + value + ": only movies (.dll) are shown", line});
  } else if (tag == "script") {
    found.unsupported.push_back({"a page script (" + value + "): page scripts do not run", line});
  } else if (attribute == "src") {
    // Pictures are kept by file name alone, so "../Images/A.gif" and "a.gif" are one entry. A
    // param value that is neither a movie nor remote matches no branch and is dropped.
    std::string name = LeafName(lowerValue);
    if (std::find(found.pictures.begin(), found.pictures.end(), name) == found.pictures.end())
      found.pictures.push_back(std::move(name));
  }
}

}  // namespace

PageMarkup ReadPageMarkup(const std::string& page) {
  PageMarkup found;
  const std::string lower = LowerCase(page);
  // src="...", as the program reads a page's pictures, and the other
  // attributes that name what an element shows.
  for (const std::string attribute : {"src", "data", "value"}) {
    const std::string key = attribute + "=\"";
    for (size_t at = lower.find(key); at != std::string::npos; at = lower.find(key, at + 1)) {
      if (at > 0 && IsNameCharacter(lower[at - 1])) continue;  // srcset=, data-src=
      const size_t start = at + key.size();
      const size_t end = lower.find('"', start);
      // With no closing quote left in the page, later matches could not be closed either.
      if (end == std::string::npos) break;
      const std::string tag = TagAt(lower, at);
      // "data" counts on an object, "value" on an object or a param; a form field's value names no
      // file.
      if (attribute != "src" && tag != "object" && !(tag == "param" && attribute == "value"))
        continue;
      Classify(found, tag, attribute, page.substr(start, end - start), LineAt(page, at));
    }
  }
  // Scripts in the page (its print script aside), handlers and javascript:
  // addresses: none runs.
  const std::string printScript = LowerCase(std::string(platform::kPrintScript));
  for (size_t at = lower.find("<script"); at != std::string::npos;
       at = lower.find("<script", at + 1)) {
    const size_t close = lower.find('>', at);
    // A script with a source was already reported through its src attribute, so it is left out
    // here to avoid a second finding.
    const bool hasSource =
        close != std::string::npos && lower.substr(at, close - at).find("src") != std::string::npos;
    if (!hasSource && lower.compare(at, printScript.size(), printScript) != 0)
      found.unsupported.push_back({"a page script: page scripts do not run", LineAt(page, at)});
  }
  // HandlerIn returns the first handler of a tag, so a tag with several gives one finding.
  for (size_t at = lower.find('<'); at != std::string::npos; at = lower.find('<', at + 1)) {
    const std::string handler = HandlerIn(lower, at);
    if (!handler.empty())
      found.unsupported.push_back(
          {"a handler (" + handler + "=): page scripts do not run", LineAt(page, at)});
  }
  for (size_t at = lower.find("javascript:"); at != std::string::npos;
       at = lower.find("javascript:", at + 1))
    found.unsupported.push_back(
        {"a javascript: address: page scripts do not run", LineAt(page, at)});
  return found;
}

}  // namespace velora::tools
