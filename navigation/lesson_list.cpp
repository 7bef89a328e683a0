#include "navigation/lesson_list.h"

#include <optional>

#include "common/content_names.h"
#include "common/path_helpers.h"

namespace velora::navigation {

int32_t ReadLessonLines(std::string_view text, const std::string& contentRoot,
                        SessionState& state) {
  int32_t k = 0;
  size_t start = 0;
  while (start <= text.size() && k < kMaxLessonPages) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string line = TrimSpaces(raw);
    if (line.empty()) continue;
    // A line naming anything outside the content root is no page; the line's
    // own separator joins it to the root when it begins with one.
    const std::optional<std::string> page =
        ConcatInside(contentRoot, line.substr(0, line.size() < 2 ? 0 : line.size() - 2), '/');
    if (!page) continue;
    ++k;
    const char layout = line.back();
    state.LessonPages[k] = *page;
    state.PageLayouts[k] = layout >= '0' && layout <= '9' ? layout - '0' : 0;
  }
  return k;
}

}  // namespace velora::navigation
