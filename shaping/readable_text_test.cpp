#include "shaping/readable_text.h"

#include <gtest/gtest.h>

#include "shaping/shaping.h"

namespace velora::shaping {
namespace {

// Windows-1256 words, shaped for the display fonts, read back as the words.
TEST(ReadableText, ShapedTextReadsBackAsTheWordsInReadingOrder) {
  struct Case {
    const char* cp1256;
    const char* readable;
  } cases[] = {
      {"\xDF\xCA\xC7\xC8", "\u0643\u062A\u0627\u0628"},            // kitab
      {"\xDF\xF3\xCA\xF3\xC8", "\u0643\u064E\u062A\u064E\u0628"},  // kataba, marks after
      {"\xE1\xC7", "\u0644\u0627"},                                // lam-alef, one glyph
      {"\xC8\xC7\xC8 \xC8\xC7\xC8", "\u0628\u0627\u0628 \u0628\u0627\u0628"},  // two words
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadableText(ShapeCodePageText(c.cp1256)), c.readable) << c.readable;
  EXPECT_EQ(ReadableText(""), "");
}

}  // namespace
}  // namespace velora::shaping
