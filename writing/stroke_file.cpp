/*
 * Reads a glyph's stroke file into the session's table of points. The start of the file is checked
 * first, then the records are taken one by one until just the trailer is left. A missing file is
 * reported quietly by the outcome, a malformed one also by a message box.
 */
#include "writing/stroke_file.h"

#include <algorithm>
#include <cstdint>

#include "platform/host/file_system.h"
#include "platform/message_box.h"

namespace velora::writing {
namespace {

constexpr std::size_t kHeaderSize = 9;  // magic and reserved field
constexpr std::size_t kRecordSize = 5;
constexpr std::size_t kTrailerSize = 2;
constexpr uint8_t kPointTag = 3;
constexpr int32_t kMaxCoordinate = 32767;
// Enough to reach a verdict on any file: the header and a full table.
constexpr std::size_t kMostBytesRead = kHeaderSize + kRecordSize * kMaxStrokePoints;

// Low byte first: 2C 01 gives 44 + 256 = 300. The casts keep bytes from 80 up from turning
// negative.
int32_t Word(const std::string& bytes, std::size_t at) {
  return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
}

}  // namespace

StrokeFileOutcome ReadStrokeFile(const std::string& path, const platform::FileSystem& files,
                                 platform::MessageBoxes& boxes, SessionState& state) {
  if (!files.exists(path, platform::Visibility::IncludingHidden)) return StrokeFileOutcome::Missing;
  std::optional<platform::FileReader> reader = files.openForReading(path);
  if (!reader) return StrokeFileOutcome::Missing;

  const uint64_t fileSize = reader->size();
  std::string bytes(std::min<uint64_t>(fileSize, kMostBytesRead), '\0');
  bytes.resize(reader->readAt(0, bytes.data(), bytes.size()));

  if (!bytes.starts_with(kStrokeFileMagic)) {
    boxes.messageBox("Unknown Format", platform::kMsgOkOnly);
    return StrokeFileOutcome::Rejected;
  }

  // Points are numbered from 1. A file with the wrong start never gets here, so the earlier
  // strokes survive it.
  std::fill(state.StrokePoints.begin() + 1, state.StrokePoints.end(), StrokePoint{});
  state.StrokePointCount = 0;
  uint64_t remaining = fileSize > kHeaderSize ? fileSize - kHeaderSize : 0;
  std::size_t at = kHeaderSize;
  for (;;) {
    const int32_t k = ++state.StrokePointCount;
    // A record must leave room for the trailer. With two points the file has 9 + 10 + 2 = 21
    // bytes, and remaining goes 12, 7, 2: loaded. One byte more ends at 3 and is rejected, as is a
    // file without points. This test also guards the reads of bytes that follow it.
    const bool fits = remaining >= kRecordSize + kTrailerSize && at + kRecordSize <= bytes.size();
    const bool good =
        k <= kMaxStrokePoints && fits && static_cast<uint8_t>(bytes[at]) == kPointTag &&
        Word(bytes, at + 1) <= kMaxCoordinate && Word(bytes, at + 3) <= kMaxCoordinate;
    if (!good) {
      boxes.messageBox("Error", platform::kMsgOkOnly);
      return StrokeFileOutcome::Rejected;
    }
    state.StrokePoints[k] = StrokePoint{Word(bytes, at + 1), Word(bytes, at + 3)};
    at += kRecordSize;
    remaining -= kRecordSize;
    if (remaining == kTrailerSize) return StrokeFileOutcome::Loaded;
  }
}

}  // namespace velora::writing
