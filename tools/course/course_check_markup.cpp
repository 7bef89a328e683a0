#include "tools/course/course_check_markup.h"

#include <algorithm>
#include <regex>

#include "common/path_helpers.h"
#include "platform/browser.h"

namespace velora::tools {
namespace {

int LineAt(const std::string& text, size_t at) {
  return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
}

// The name of the element whose tag holds position at, lower-cased.
std::string TagAt(const std::string& lower, size_t at) {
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

}  // namespace

PageMarkup ReadPageMarkup(const std::string& page) {
  PageMarkup found;
  const std::string lower = LowerCase(page);
  // src="...", as the program reads a page's pictures, and the other
  // attributes that name what an element shows.
  static const std::regex named(R"re(\b(src|data|value)="([^"]*)")re");
  for (auto it = std::sregex_iterator(lower.begin(), lower.end(), named);
       it != std::sregex_iterator(); ++it) {
    const size_t at = size_t(it->position(0));
    const std::string attribute = (*it)[1];
    const std::string value = page.substr(size_t(it->position(2)), size_t(it->length(2)));
    const std::string lowerValue = (*it)[2];
    const std::string tag = TagAt(lower, at);
    const int line = LineAt(page, at);
    if (attribute != "src" && !(tag == "object" || (tag == "param" && attribute == "value")))
      continue;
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
      std::string name = LeafName(lowerValue);
      if (std::find(found.pictures.begin(), found.pictures.end(), name) == found.pictures.end())
        found.pictures.push_back(std::move(name));
    }
  }
  // Scripts in the page (its print script aside), handlers and javascript:
  // links: none runs.
  const std::string printScript = LowerCase(std::string(platform::kPrintScript));
  for (size_t at = lower.find("<script"); at != std::string::npos;
       at = lower.find("<script", at + 1)) {
    const size_t close = lower.find('>', at);
    const bool hasSource =
        close != std::string::npos && lower.substr(at, close - at).find("src") != std::string::npos;
    if (!hasSource && lower.compare(at, printScript.size(), printScript) != 0)
      found.unsupported.push_back({"a page script: page scripts do not run", LineAt(page, at)});
  }
  static const std::regex handler(R"re(<[a-z][^>]*\s(on[a-z]+)\s*=)re");
  for (auto it = std::sregex_iterator(lower.begin(), lower.end(), handler);
       it != std::sregex_iterator(); ++it)
    found.unsupported.push_back(
        {"a handler (" + std::string((*it)[1]) + "=): page scripts do not run",
         LineAt(page, size_t(it->position(1)))});
  for (size_t at = lower.find("javascript:"); at != std::string::npos;
       at = lower.find("javascript:", at + 1))
    found.unsupported.push_back(
        {"a javascript: address: page scripts do not run", LineAt(page, at)});
  return found;
}

}  // namespace velora::tools
