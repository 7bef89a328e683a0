// Lesson lists. Rules: at most 29 pages; every page is the content root, one
// separator and a path that stays inside it; layouts are digits or 0.
#include "common/content_names.h"
#include "fuzz/fuzz_support.h"
#include "navigation/lesson_list.h"

using namespace velora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SessionState state;
  for (const std::string root : {"D:\\course", "http://host/course/"}) {
    const int32_t count = navigation::ReadLessonLines(fuzz::Text(data, size), root, state);
    VELORA_FUZZ_CHECK(count >= 0 && count <= kMaxLessonPages);
    const std::string folder = root.ends_with('/') ? root.substr(0, root.size() - 1) : root;
    for (int32_t k = 1; k <= count; ++k) {
      const std::string& page = state.LessonPages[k];
      VELORA_FUZZ_CHECK(page.starts_with(folder));
      VELORA_FUZZ_CHECK(page.size() == folder.size() || page[folder.size()] == '/');
      VELORA_FUZZ_CHECK(StaysInside(std::string_view(page).substr(folder.size())));
      VELORA_FUZZ_CHECK(state.PageLayouts[k] >= 0 && state.PageLayouts[k] <= 9);
    }
  }
  return 0;
}
