#pragma once
// The link list of the lesson page shown: every anchor of the page with its
// target, visible text and "ily" parameter, read by the page command
// dispatcher. Built once per page by LoadHtmlTag.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velora::platform {
class FileSystem;
}

namespace velora::navigation {

// "-" in the three derived fields stands for a missing value.
struct LinkEntry {
  std::string ElementText;  // "<a " to the end of "</a>", CR LF pairs removed
  std::string Href;         // quoted text after the first "href"
  std::string LinkText;     // tags removed, trimmed, runs of spaces reduced
  std::string IlyText;      // quoted text after the first "ily" of the opening tag
  bool operator==(const LinkEntry&) const = default;
};

inline constexpr int32_t kMaxLinks = 300;

// Entries 1..LinkCount hold the page's anchors in page order; entry 0 is never
// filled. A page's anchors after the 300th are not stored.
struct LinkList {
  std::array<LinkEntry, kMaxLinks + 1> Entries{};
  int32_t LinkCount = 0;
};

// The file's bytes, or "" when there is no file of that name (hidden and
// system files count as absent). path: a Windows path.
std::string ReadWholeFile(const platform::FileSystem& files, const std::string& path);

// Rebuilds the list from the page at path (a Windows path); a missing or empty
// page leaves the list as it was.
void LoadHtmlTag(LinkList& list, const platform::FileSystem& files, const std::string& path);

// Rebuilds the list from page text. The scan ends at an anchor without a ">"
// or a closing "</a>" after it.
void ScanLinks(LinkList& list, std::string_view pageText);

// The entry of one anchor element, as it stands in the page from its "<a " to
// the end of its "</a>".
LinkEntry MakeLinkEntry(std::string_view element);

// Index of the first entry 1..LinkCount whose Href equals name exactly; 0 when
// none does.
int32_t FindLinkByHref(const LinkList& list, std::string_view name);

}  // namespace velora::navigation
