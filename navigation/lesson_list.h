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

// Why a lesson list cannot be used (None: it can).
enum class ListFault { None, Missing, Folder, Unreadable, Empty, NotText, CutShort };

// The fault of a list's text: Empty without a non-blank line; NotText with a
// control character other than tab, CR and LF (a list saved as UTF-16 has
// NULs); CutShort when its last line, not ended by a line break, is not a
// page with a three-letter extension, a separator and the layout digit (a
// list cut in the middle of a line; earlier lines are read as they are).
ListFault ListFaultOf(std::string_view text);

}  // namespace velora::navigation
