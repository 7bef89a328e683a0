#pragma once
// Where the browsers may go. Navigations the windows let through (their own,
// ".dll" targets, the index's "c.htm" and "index.htm") go ahead only to a
// local document in the program folder or the cache; a page's link to any
// other place, scheme or host is cancelled.
#include <string_view>

#include "common/session_state.h"

namespace velora::navigation {

// A Windows path ("\" or "/" separators, letter case ignored) inside
// AppFolder or CacheRoot, with no "." or ".." steps.
bool IsCourseDocument(const SessionState& state, std::string_view location);

}  // namespace velora::navigation
