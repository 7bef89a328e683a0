#pragma once
// Where the browsers may go. Navigations the windows let through (their own,
// ".dll" targets, the index's "c.htm" and "index.htm") go ahead only to a
// local document in the program folder or the cache; a page's link to any
// other place, scheme or host is cancelled.
#include <string_view>

#include "common/session_state.h"
#include "platform/host/file_system.h"

namespace velora::navigation {

// A Windows path ("\" or "/" separators, letter case ignored) inside
// AppFolder or CacheRoot, with no "." or ".." steps, and inside one of them
// on the real path too (symbolic links resolved, as the page scheme serves
// it).
bool IsCourseDocument(const SessionState& state, const platform::FileSystem& files,
                      std::string_view location);

}  // namespace velora::navigation
