/*
 * Turns glyph traces into text and back, and reads them from disk. ReadTraceFile checks the size
 * and hands the bytes to ParseGlyphTrace, which walks the text line by line: the header first,
 * then one stroke a line, split at spaces and checked item by item. The first fault ends the
 * parse, and nothing half read is returned. Writing and reading share StrokeKindName, so the two
 * cannot disagree on how a kind is spelled.
 */
#include "writing/trace_file.h"

#include <cmath>

#include "common/path_helpers.h"
#include "platform/host/file_system.h"

namespace velora::writing {
namespace {

constexpr int kFormatVersion = 1;
constexpr int kMaxCoordinate = 32767;
constexpr int kMaxWidth = 255;
// "32767,32767 " is 12 characters: a full file stays well under this.
constexpr uint64_t kMostFileBytes = uint64_t(kMaxTraceStrokes) * kMaxTraceStrokePoints * 12 + 4096;

// The items are views into the line and last only as long as the text behind it. A run of spaces
// counts as one separator, and spaces at either end add no empty item: " 1,2  3,4 " gives two. A
// tab does not separate.
std::vector<std::string_view> SplitSpaces(std::string_view line) {
  std::vector<std::string_view> items;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    const size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) items.push_back(line.substr(at, end - at));
    at = end;
  }
  return items;
}

// Digits only, from low to high.
std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  const std::optional<int32_t> value = IsDigits(text) ? ParseWholeNumber(text) : std::nullopt;
  if (!value || *value < low || *value > high) return std::nullopt;
  return *value;
}

std::optional<StrokeKind> KindNamed(std::string_view name) {
  // A new kind must join this list as well as StrokeKindName, or lines that use it are refused as
  // unknown.
  for (StrokeKind kind : {StrokeKind::Body, StrokeKind::Dot, StrokeKind::Mark})
    if (name == StrokeKindName(kind)) return kind;
  return std::nullopt;
}

std::optional<TracePoint> PointOf(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto x = WholeNumber(text.substr(0, comma), 0, kMaxCoordinate);
  // Everything after the first comma must be one number, so "5,6,7" fails on "6,7".
  auto y = WholeNumber(text.substr(comma + 1), 0, kMaxCoordinate);
  if (!x || !y) return std::nullopt;
  return TracePoint{double(*x), double(*y)};
}

}  // namespace

const char* StrokeKindName(StrokeKind kind) {
  switch (kind) {
    case StrokeKind::Body:
      return "body";
    case StrokeKind::Dot:
      return "dot";
    case StrokeKind::Mark:
      return "mark";
  }
  return "";
}

// Ranges and counts are not checked here: a negative coordinate or a 65th stroke gives text that
// ParseGlyphTrace refuses. A coordinate of 12.5 comes back as 13, so only a trace with whole
// coordinates and a whole font size reads back equal.
std::string FormatGlyphTrace(const GlyphTrace& trace) {
  std::string text = std::string(kTraceFileMagic) + ' ' + std::to_string(kFormatVersion) + ' ' +
                     std::to_string(int(std::lround(trace.fontSize))) + '\n';
  for (const TraceStroke& stroke : trace.strokes) {
    text += StrokeKindName(stroke.kind);
    text += ' ' + std::to_string(stroke.width);
    for (const TracePoint& p : stroke.points)
      text += ' ' + std::to_string(std::lround(p.x)) + ',' + std::to_string(std::lround(p.y));
    text += '\n';
  }
  return text;
}

std::optional<GlyphTrace> ParseGlyphTrace(std::string_view text, std::string* fault) {
  auto fail = [fault](int line, const std::string& why) -> std::optional<GlyphTrace> {
    if (fault) *fault = "line " + std::to_string(line) + ": " + why;
    return std::nullopt;
  };
  GlyphTrace trace;
  int number = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // Steps past the newline, or past the end of the text when the last line has none. One final
    // newline therefore adds no empty line, while a second one is a fault.
    at = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++number;
    const auto items = SplitSpaces(line);
    if (number == 1) {
      if (items.size() != 3 || items[0] != kTraceFileMagic) return fail(1, "not a trace file");
      if (WholeNumber(items[1], kFormatVersion, kFormatVersion) == std::nullopt)
        return fail(1, "unknown version " + std::string(items[1]));
      auto size = WholeNumber(items[2], 1, 1000);
      if (!size) return fail(1, "bad font size " + std::string(items[2]));
      trace.fontSize = *size;
      continue;
    }
    if (items.empty()) return fail(number, "empty line");
    if (trace.strokes.size() == size_t(kMaxTraceStrokes)) return fail(number, "too many strokes");
    TraceStroke stroke;
    auto kind = KindNamed(items[0]);
    if (!kind) return fail(number, "unknown kind " + std::string(items[0]));
    stroke.kind = *kind;
    auto width = items.size() > 1 ? WholeNumber(items[1], 1, kMaxWidth) : std::nullopt;
    if (!width) return fail(number, "bad width");
    stroke.width = *width;
    // Must come before the next check: size() is unsigned, and the subtraction would wrap for
    // fewer than two items.
    if (items.size() < 3) return fail(number, "no points");
    if (items.size() - 2 > size_t(kMaxTraceStrokePoints)) return fail(number, "too many points");
    for (size_t i = 2; i < items.size(); ++i) {
      auto point = PointOf(items[i]);
      if (!point) return fail(number, "bad point " + std::string(items[i]));
      stroke.points.push_back(*point);
    }
    trace.strokes.push_back(std::move(stroke));
  }
  if (number == 0) return fail(1, "not a trace file");
  if (trace.strokes.empty()) return fail(number + 1, "no strokes");
  return trace;
}

std::optional<GlyphTrace> ReadTraceFile(const std::string& path, const platform::FileSystem& files,
                                        std::string* fault) {
  std::optional<platform::FileReader> reader = files.openForReading(path);
  if (!reader) {
    if (fault) *fault = "missing";
    return std::nullopt;
  }
  if (reader->size() > kMostFileBytes) {
    if (fault) *fault = "too large";
    return std::nullopt;
  }
  // The trace takes only kinds and numbers out of the bytes, so it may outlive the reader.
  return ParseGlyphTrace(reader->bytes(), fault);
}

}  // namespace velora::writing
