// libFuzzer target: the trace file parser on any bytes. A text it takes must
// hold what the format allows, and must read back the same once written.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "writing/trace_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velora::writing;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto trace = ParseGlyphTrace(text);
  if (!trace) return 0;
  if (trace->strokes.empty() || trace->strokes.size() > size_t(kMaxTraceStrokes)) std::abort();
  for (const TraceStroke& stroke : trace->strokes)
    if (stroke.points.empty() || stroke.points.size() > size_t(kMaxTraceStrokePoints) ||
        stroke.width < 1 || stroke.width > 255)
      std::abort();
  const auto again = ParseGlyphTrace(FormatGlyphTrace(*trace));
  if (!again || !(*again == *trace)) std::abort();
  return 0;
}
