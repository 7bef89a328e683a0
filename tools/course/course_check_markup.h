#pragma once
// What a lesson or index page's markup asks for, as the course check reads
// it: the pictures the program fetches for it, the movies and frames it
// embeds, and what will not happen in the courseware (its scripts and
// handlers do not run, remote files are never loaded, plug-ins other than
// movies show nothing).
#include <string>
#include <vector>

namespace velora::tools {

struct MarkupReference {
  std::string value;  // as written (a finding: what it is and why)
  int line = 0;
};

struct PageMarkup {
  std::vector<std::string> pictures;  // lower-cased file names, once each
  std::vector<MarkupReference> movies;
  std::vector<MarkupReference> frames;
  std::vector<MarkupReference> unsupported;
};

PageMarkup ReadPageMarkup(const std::string& page);

}  // namespace velora::tools
