// Stroke files. Rules: the outcome is Missing, Rejected (one box shown) or
// Loaded; a loaded table holds N = (size - 11) / 5 points, each within
// 0..32767; a rejected file leaves the count within the table.
#include "fuzz/fuzz_support.h"
#include "platform/message_box.h"
#include "writing/stroke_file.h"

using namespace velora;

namespace {

// Answers each box at once, so a run never waits for a user, and counts the message boxes for the
// checks on the outcome.
class CountingBoxes : public platform::MessageBoxes {
 public:
  int messageBox(const std::string&, int, const std::string&) override {
    ++shown;
    return platform::kMsgOk;
  }
  bool inputBox(const std::string&, const std::string&, const std::string&, std::string&) override {
    return false;
  }
  int shown = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scratch& scratch = fuzz::ScratchFiles();
  scratch.files.writeAll("C:\\glyph.bgf", fuzz::Text(data, size));
  // Static, so the points and count left by one input are still there when the next is read; boxes
  // is new each time, so its count starts at 0.
  static SessionState state;
  CountingBoxes boxes;
  const writing::StrokeFileOutcome outcome =
      writing::ReadStrokeFile("C:\\glyph.bgf", scratch.files, boxes, state);
  // Checked for all three outcomes, and before the loop below relies on the count.
  VELORA_FUZZ_CHECK(state.StrokePointCount >= 0 && state.StrokePointCount <= kMaxStrokePoints + 1);
  switch (outcome) {
    case writing::StrokeFileOutcome::Missing:
      VELORA_FUZZ_CHECK(boxes.shown == 0);
      break;
    case writing::StrokeFileOutcome::Rejected:
      VELORA_FUZZ_CHECK(boxes.shown == 1);
      break;
    case writing::StrokeFileOutcome::Loaded:
      VELORA_FUZZ_CHECK(boxes.shown == 0);
      // The size is unsigned, so the test for 16 comes first: size - 11 would wrap for a shorter
      // file. 16 bytes give one point, 21 give two, and 18 leave a remainder of 2.
      VELORA_FUZZ_CHECK(size >= 16 && (size - 11) % 5 == 0);
      VELORA_FUZZ_CHECK(state.StrokePointCount == static_cast<int32_t>((size - 11) / 5));
      for (int32_t i = 1; i <= state.StrokePointCount; ++i) {
        VELORA_FUZZ_CHECK(state.StrokePoints[i].X >= 0 && state.StrokePoints[i].X <= 32767);
        VELORA_FUZZ_CHECK(state.StrokePoints[i].Y >= 0 && state.StrokePoints[i].Y <= 32767);
      }
      break;
  }
  return 0;
}
