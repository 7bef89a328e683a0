// The link scan of a lesson page. Rules: at most 300 entries; each element
// runs from an "<a " to a "</a>" and holds no CR LF pair; each link text is
// what removing the element's tags one at a time from the left, trimming and
// reducing the runs of spaces gives (the scan's one-pass form keeps exactly
// that result); the derived fields are "-" when missing.
#include <string>

#include "common/path_helpers.h"
#include "fuzz/fuzz_support.h"
#include "navigation/link_list.h"

using namespace velora;

namespace {

// Visible text the slow, plain way: one tag erased at a time.
std::string ReferenceVisibleText(std::string text) {
  for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<')) {
    const size_t close = text.find('>', open);
    if (close == std::string::npos) break;
    text.erase(open, close - open + 1);
  }
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "-";
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  for (std::string_view run : {"    ", "   ", "  ", "  "}) text = ReplaceAll(text, run, " ");
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static navigation::LinkList list;
  navigation::ScanLinks(list, fuzz::Text(data, size));
  VELORA_FUZZ_CHECK(list.LinkCount >= 0 && list.LinkCount <= navigation::kMaxLinks);
  for (int32_t i = 1; i <= list.LinkCount; ++i) {
    const navigation::LinkEntry& entry = list.Entries[i];
    const std::string_view element = entry.ElementText;
    VELORA_FUZZ_CHECK(element.size() >= 7 && LowerCase(element.substr(0, 3)) == "<a " &&
                      LowerCase(element.substr(element.size() - 4)) == "</a>");
    VELORA_FUZZ_CHECK(entry.ElementText.find("\r\n") == std::string::npos);
    VELORA_FUZZ_CHECK(!entry.Href.empty() || entry.ElementText.find("\"\"") != std::string::npos);
    if (size <= 16384) VELORA_FUZZ_CHECK(entry.LinkText == ReferenceVisibleText(entry.ElementText));
  }
  static const navigation::LinkEntry empty;
  for (int32_t i = list.LinkCount + 1; i <= navigation::kMaxLinks; ++i)
    VELORA_FUZZ_CHECK(list.Entries[i] == empty);
  return 0;
}
