#include "platform/label_metrics.h"

#include <gtest/gtest.h>

namespace velora::platform {
namespace {

// At 9 points a byte is 6 pixels wide and a line 15 pixels high.
const Font kNine{"Arial", 9};

TEST(LabelMetrics, UnwrappedTextTakesItsLongestLine) {
  struct Case {
    const char* text;
    TextSize size;
  };
  const Case cases[] = {
      {"", {0, 15}},
      {"abc", {18, 15}},
      {"abc\r\nabcdef\nab", {36, 45}},
      {"a\n", {6, 30}},
  };
  for (const auto& c : cases) EXPECT_EQ(EstimateLabelSize(c.text, kNine, 0), c.size) << c.text;
}

TEST(LabelMetrics, WrappedTextKeepsTheWidthAndGrowsInHeight) {
  struct Case {
    const char* text;
    int lines;
  };
  const Case cases[] = {
      {"aaaa bbbb", 1},                  // 9 bytes fit a 10-byte line
      {"aaaa bbbb cc", 2},               // "cc" goes to the next line
      {"aaaaaaaaaaaaaaaaaaaaaaaaa", 3},  // 25 bytes broken into 10, 10, 5
      {"aa\nbb", 2},
      {"aaaaaaaaaa bb", 2},  // exactly full, then the next word
  };
  for (const auto& c : cases)
    EXPECT_EQ(EstimateLabelSize(c.text, kNine, 60), (TextSize{60, 15 * c.lines})) << c.text;
}

}  // namespace
}  // namespace velora::platform
