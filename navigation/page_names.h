#pragma once
// Names of lesson page files.
#include <string>

namespace velora::navigation {

// The packed form of a page: its lesson list entry with the last three
// characters (its extension) replaced by "s".
inline std::string PackedPageName(const std::string& page) {
  return page.substr(0, page.size() < 3 ? 0 : page.size() - 3) + "s";
}

// Every page and the lesson index are unpacked into this one file.
inline std::string WorkingPageOf(const std::string& programPath) {
  return programPath + "/m1/c.htm";
}

}  // namespace velora::navigation
