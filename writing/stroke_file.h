#pragma once
// Stroke files: the pen path of one display-font glyph, read into the
// program-wide point table StrokePoints.
//
// Layout (little-endian): "Vek_Art", 2 reserved bytes, N >= 1 point records
// of 5 bytes (tag 3, X, Y as unsigned 16-bit, each at most 32767), then a
// 2-byte trailer; 5N + 11 bytes in all, N at most 10000.
#include <string>
#include <string_view>

#include "common/session_state.h"

namespace velora::platform {
class FileSystem;
class MessageBoxes;
}  // namespace velora::platform

namespace velora::writing {

inline constexpr std::string_view kStrokeFileMagic = "Vek_Art";

enum class StrokeFileOutcome {
  Missing,   // no file at the path (or one that cannot be opened): nothing shown
  Rejected,  // a message box was shown
  Loaded,    // StrokePoints 1..N hold the file's points, StrokePointCount = N
};

// path: a Windows path. A file without the magic shows "Unknown Format" and
// leaves the table alone. Any other fault shows "Error": the table is cleared
// and holds the records before the first bad one, and StrokePointCount is
// that record's number (one more than the points stored). A bad record is one
// whose tag is not 3, whose X or Y exceeds 32767, that is the 10001st, or that
// does not fit before the 2-byte trailer (a length other than 5N + 11).
StrokeFileOutcome ReadStrokeFile(const std::string& path, const platform::FileSystem& files,
                                 platform::MessageBoxes& boxes, SessionState& state);

}  // namespace velora::writing
