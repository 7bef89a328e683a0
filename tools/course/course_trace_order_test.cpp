// The trace files of the course font follow how Arabic is taught: the main
// stroke of a letter first, then its dots, hamza or madda, above or below it,
// the dots as dots (three that touch too) and the hamza and madda as marks.
#include <gtest/gtest.h>

#include "platform/host/host_files.h"
#include "tools/course/course_font_metrics.h"
#include "tools/course/course_glyph_ink.h"
#include "tools/course/course_trace_strokes.h"

namespace velora::tools {
namespace {

using writing::StrokeKind;

enum class Side { None, Above, Below };

struct Letter {
  int code;
  const char* name;
  Side after;                         // where the dots, hamza or madda written after the letter lie
  StrokeKind kind = StrokeKind::Dot;  // what they are
};

// Written from the way the letters are taught, not from the builder.
constexpr Letter kLetters[] = {
    {54, "alef with madda", Side::Above, StrokeKind::Mark},
    {55, "alef with madda, final", Side::Above, StrokeKind::Mark},
    {226, "alef with hamza above", Side::Above, StrokeKind::Mark},
    {57, "alef with hamza above, final", Side::Above, StrokeKind::Mark},
    {60, "alef with hamza below", Side::Below, StrokeKind::Mark},
    {61, "alef with hamza below, final", Side::Below, StrokeKind::Mark},
    {58, "waw with hamza", Side::Above, StrokeKind::Mark},
    {62, "yeh with hamza", Side::Above, StrokeKind::Mark},
    {65, "yeh with hamza, medial", Side::Above, StrokeKind::Mark},
    {66, "alef", Side::None},
    {68, "beh", Side::Below},
    {71, "beh, medial", Side::Below},
    {74, "teh", Side::Above},
    {77, "teh, medial", Side::Above},
    {78, "theh", Side::Above},
    {81, "theh, medial", Side::Above},
    {82, "jeem", Side::Below},
    {90, "khah", Side::Above},
    {96, "thal", Side::Above},
    {100, "zain", Side::Above},
    {106, "sheen", Side::Above},
    {109, "sheen, medial", Side::Above},
    {110, "sad", Side::None},
    {114, "dad", Side::Above},
    {122, "zah", Side::Above},
    {130, "ghain", Side::Above},
    {134, "feh", Side::Above},
    {138, "qaf", Side::Above},
    {156, "noon, initial", Side::Above},
    {162, "waw", Side::None},
    {166, "yeh", Side::Below},
    {169, "yeh, medial", Side::Below},
    {72, "teh marbuta", Side::Above},
    {172, "lam-alef with hamza above", Side::Above, StrokeKind::Mark},
    {174, "lam-alef with hamza below", Side::Below, StrokeKind::Mark},
    {176, "lam-alef", Side::None},
};

class TraceOrderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    family_ = LoadFontFile(VELORA_COURSE_FONT);
    if (const auto bytes = platform::ReadHostFile(VELORA_COURSE_FONT))
      if (const auto font = ReadFontMetrics(*bytes)) baseline_ = BaselineRow(*font, 144);
  }
  void SetUp() override { ASSERT_TRUE(family_ && baseline_ > 0) << VELORA_COURSE_FONT; }

  static inline std::optional<std::string> family_;
  static inline double baseline_ = 0;
};

TEST_F(TraceOrderTest, TheLetterComesFirstThenWhatGoesAboveOrBelowIt) {
  for (const Letter& letter : kLetters) {
    const InkMask ink = InkOf(*RenderGlyph(*family_, 144, uint8_t(letter.code)));
    const writing::GlyphTrace trace = TraceOfGlyph(ink, 144, baseline_, SmallPartsOf(letter.code));
    const std::string shown = std::string(letter.name) + "\n" + writing::FormatGlyphTrace(trace);
    ASSERT_FALSE(trace.strokes.empty()) << shown;
    size_t bodies = 0;
    double bodyTop = 1e9, bodyBottom = -1e9;
    while (bodies < trace.strokes.size() && trace.strokes[bodies].kind == StrokeKind::Body) {
      for (const auto& p : trace.strokes[bodies].points)
        bodyTop = std::min(bodyTop, p.y), bodyBottom = std::max(bodyBottom, p.y);
      ++bodies;
    }
    EXPECT_GE(bodies, 1u) << shown;
    if (letter.after == Side::None) {
      EXPECT_EQ(bodies, trace.strokes.size()) << shown;
      continue;
    }
    ASSERT_LT(bodies, trace.strokes.size()) << shown;
    for (size_t i = bodies; i < trace.strokes.size(); ++i) {
      const writing::TraceStroke& part = trace.strokes[i];
      EXPECT_EQ(part.kind, letter.kind) << shown;
      double top = 1e9, bottom = -1e9;
      for (const auto& p : part.points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
      // Above the letter's lowest point and its centre, or below them (a
      // jeem's dot lies inside its bowl).
      const double middle = (bodyTop + bodyBottom) / 2;
      if (letter.after == Side::Above) EXPECT_LT(bottom, middle) << shown;
      else EXPECT_GT(top, letter.code == 82 ? middle : baseline_) << shown;
    }
  }
}

}  // namespace
}  // namespace velora::tools
