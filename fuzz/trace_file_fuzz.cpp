// libFuzzer target: the trace file parser on any bytes. A text it takes must
// hold what the format allows, and must read back the same once written.
#include "fuzz/fuzz_support.h"
#include "writing/trace_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velora;
  using namespace velora::writing;
  const auto trace = ParseGlyphTrace(fuzz::Text(data, size));
  if (!trace) return 0;
  VELORA_FUZZ_CHECK(!trace->strokes.empty() && trace->strokes.size() <= size_t(kMaxTraceStrokes));
  for (const TraceStroke& stroke : trace->strokes)
    VELORA_FUZZ_CHECK(!stroke.points.empty() &&
                      stroke.points.size() <= size_t(kMaxTraceStrokePoints) && stroke.width >= 1 &&
                      stroke.width <= 255);
  const auto again = ParseGlyphTrace(FormatGlyphTrace(*trace));
  VELORA_FUZZ_CHECK(again && *again == *trace);
  return 0;
}
