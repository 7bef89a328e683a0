#pragma once
// Trace files: the strokes of one display-font glyph as a learner writes them,
// for the tracing window. `velora-tool strokes build` writes one per glyph
// code (Write\Trace\CODE, for a01 at 144 points).
//
// Text, ASCII, one record a line (LF or CR LF):
//   VeloraTrace 1 POINTS          the format version and the font size
//   KIND WIDTH X,Y X,Y ...        one stroke, in writing order
// KIND is body, dot or mark; WIDTH the stroke's ink width in pixels (1..255);
// the points are its centre line from where the pen sets down to where it
// lifts, in pixels of the glyph canvas (the glyph printed at 20,1), each
// coordinate 0..32767. At least one stroke and at most 64; each stroke has 1
// to 4096 points. Anything else is not a trace file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velora::platform {
class FileSystem;
}

namespace velora::writing {

enum class StrokeKind { Body, Dot, Mark };

struct TracePoint {
  double x = 0;
  double y = 0;
  bool operator==(const TracePoint&) const = default;
};

struct TraceStroke {
  StrokeKind kind = StrokeKind::Body;
  int width = 1;
  std::vector<TracePoint> points;
  bool operator==(const TraceStroke&) const = default;
};

struct GlyphTrace {
  double fontSize = 0;
  std::vector<TraceStroke> strokes;
  bool operator==(const GlyphTrace&) const = default;
};

inline constexpr std::string_view kTraceFileMagic = "VeloraTrace";
inline constexpr int kMaxTraceStrokes = 64;
inline constexpr int kMaxTraceStrokePoints = 4096;

const char* StrokeKindName(StrokeKind kind);

// The file's text; coordinates are rounded to whole pixels.
std::string FormatGlyphTrace(const GlyphTrace& trace);

// The trace a file's text holds, or nullopt with the first fault in *fault
// ("line 3: unknown kind arc").
std::optional<GlyphTrace> ParseGlyphTrace(std::string_view text, std::string* fault = nullptr);

// Reads a trace file (a Windows path); nullopt when it is missing, larger
// than any trace file can be, or not one.
std::optional<GlyphTrace> ReadTraceFile(const std::string& path, const platform::FileSystem& files,
                                        std::string* fault = nullptr);

}  // namespace velora::writing
