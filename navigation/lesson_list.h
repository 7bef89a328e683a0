#pragma once
// A lesson list (Data\L<level>\<n>.inf): one page a line, its path under the
// content root, a separator character and the layout digit.
#include <string>
#include <string_view>

#include "common/session_state.h"

namespace velora::navigation {

// Fills LessonPages and PageLayouts 1..k from the text's non-blank lines (CR
// LF or LF, spaces around a line ignored) and returns k, at most
// kMaxLessonPages. Each page is contentRoot followed by the line's path, with
// a "/" between only when neither has a separator there; a line whose path
// leaves the content root is skipped. A layout
// other than a digit is 0.
int32_t ReadLessonLines(std::string_view text, const std::string& contentRoot, SessionState& state);

}  // namespace velora::navigation
