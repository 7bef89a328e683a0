#include "navigation/lesson_list.h"

#include <optional>

#include "common/content_names.h"
#include "common/path_helpers.h"

namespace velora::navigation {

namespace {

// Each line of the text without its CR, trimmed of spaces; blank lines left out.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string line = TrimSpaces(raw);
    if (!line.empty() && !visit(line)) return;
  }
}

}  // namespace

int32_t ReadLessonLines(std::string_view text, const std::string& contentRoot,
                        SessionState& state) {
  int32_t k = 0;
  ForEachLine(text, [&](const std::string& line) {
    // A line naming anything outside the content root is no page; the line's
    // own separator joins it to the root when it begins with one.
    const std::optional<std::string> page =
        ConcatInside(contentRoot, line.substr(0, line.size() < 2 ? 0 : line.size() - 2), '/');
    if (!page) return true;
    ++k;
    const char layout = line.back();
    state.LessonPages[k] = *page;
    state.PageLayouts[k] = layout >= '0' && layout <= '9' ? layout - '0' : 0;
    return k < kMaxLessonPages;
  });
  return k;
}

ListFault ListFaultOf(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') return ListFault::NotText;
  }
  bool blank = true;
  ForEachLine(text, [&blank](const std::string&) {
    blank = false;
    return false;
  });
  if (blank) return ListFault::Empty;
  // The text after the last line break: a list cut there ends in the middle
  // of a line. A whole line is a page with its three-letter extension, the
  // separator and the layout digit.
  const size_t lastBreak = text.rfind('\n');
  std::string_view last = text.substr(lastBreak == std::string_view::npos ? 0 : lastBreak + 1);
  if (!last.empty() && last.back() == '\r') last.remove_suffix(1);
  const std::string line = TrimSpaces(last);
  constexpr size_t kExtensionDot = 6;  // ".htm 1"
  const bool whole =
      line.empty() || (line.size() > kExtensionDot && line.back() >= '0' && line.back() <= '9' &&
                       line[line.size() - kExtensionDot] == '.');
  return whole ? ListFault::None : ListFault::CutShort;
}

}  // namespace velora::navigation
