/*
 * Checks the glyph map against the tables it is built from, against presentation forms written out
 * by hand, and against the platform's own Windows-1256 decoder in iconv. The tests share no state;
 * each builds what it needs from GlyphMap or MeaningOf.
 */
#include "shaping/glyph_map.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <set>

#include "shaping/glyph_tables.h"
#include "shaping/shaping.h"

namespace velora::shaping {
namespace {

const GlyphMapEntry* Find(const std::vector<GlyphMapEntry>& map, int glyph) {
  auto found = std::find_if(map.begin(), map.end(),
                            [glyph](const GlyphMapEntry& e) { return e.glyph == glyph; });
  return found == map.end() ? nullptr : &*found;
}

// Asks iconv for the code point, so the expected value does not come from the project's tables.
// UTF-32LE fixes the byte order: byte 199 gives 27 06 00 00 in hex, read back as 0x0627. The
// fourth byte can be left out since no code point exceeds 0x10FFFF.
char32_t DecodeCp1256(uint8_t byte) {
  iconv_t cd = iconv_open("UTF-32LE", "CP1256");
  EXPECT_NE(cd, (iconv_t)-1);
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[4] = {};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  size_t inLeft = 1, outLeft = 4;
  iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  return char32_t(out[0]) | char32_t(out[1]) << 8 | char32_t(out[2]) << 16;
}

TEST(GlyphMap, EveryGlyphOfTheTablesHasOneConsistentMeaning) {
  const auto map = GlyphMap();
  std::set<int> glyphs;
  for (const GlyphMapEntry& entry : map) {
    EXPECT_TRUE(glyphs.insert(entry.glyph).second) << "listed twice: " << int(entry.glyph);
    for (const GlyphSource& source : entry.sources) {
      // A merged entry keeps only the meaning of its first source, so each source is resolved
      // again to show that merging lost no differing meaning.
      const GlyphMapEntry alone = MeaningOf(source.keyboardCode, source.form);
      EXPECT_EQ(alone.glyph, entry.glyph);
      EXPECT_EQ(alone.presentation, entry.presentation) << int(entry.glyph);
      EXPECT_EQ(alone.text, entry.text) << int(entry.glyph);
    }
  }
  for (const GlyphRow& row : kGlyphRows)
    for (int glyph : {row.isolated, row.initial, row.medial, row.final})
      EXPECT_TRUE(glyphs.count(glyph)) << glyph;
  // These two come from the substitutions after shaping and appear in no glyph row.
  for (int glyph : {203, 172}) EXPECT_TRUE(glyphs.count(glyph)) << glyph;
}

TEST(GlyphMap, GivesThePresentationFormOfEachPosition) {
  struct Case {
    int glyph;
    char32_t presentation;
  };
  const auto map = GlyphMap();
  // Glyphs 74 to 77 are teh in the order isolated, final, initial, medial. 177 and 178 are two
  // glyphs with the same form 0xFEFC, and 41 is a sign, which has no presentation form.
  for (Case c : {Case{74, 0xFE95}, Case{75, 0xFE96}, Case{76, 0xFE97}, Case{77, 0xFE98},
                 Case{66, 0xFE8D}, Case{67, 0xFE8E}, Case{176, 0xFEFB}, Case{177, 0xFEFC},
                 Case{178, 0xFEFC}, Case{172, 0xFEF7}, Case{244, 0xFE80}, Case{41, 0}}) {
    const GlyphMapEntry* entry = Find(map, c.glyph);
    ASSERT_NE(entry, nullptr) << c.glyph;
    EXPECT_EQ(entry->presentation, c.presentation) << c.glyph;
  }
  EXPECT_EQ(Find(map, 203)->kind, GlyphKind::Mark);
  EXPECT_EQ(Find(map, 182)->kind, GlyphKind::Mark);
}

// The letters and marks mean what their Windows-1256 bytes mean.
TEST(GlyphMap, LettersAndMarksAgreeWithTheCodePage) {
  int checked = 0;
  for (const CodePagePair& pair : kCp1256ToKeyboard) {
    const GlyphMapEntry meaning = MeaningOf(pair.keyboard, Form::Isolated);
    // Digits must be left out because they differ on purpose: byte 48 is an ASCII zero but means
    // 0x0660 here. Codes without a glyph row come back as Space and are skipped too.
    if (meaning.kind != GlyphKind::Letter && meaning.kind != GlyphKind::Mark) continue;
    EXPECT_EQ(meaning.text[0], DecodeCp1256(pair.cp1256)) << int(pair.cp1256);
    EXPECT_EQ(meaning.text[1], 0u);
    ++checked;
  }
  // The exact count, 37 letters and 8 marks, keeps the test from passing because the filter
  // skipped too much.
  EXPECT_EQ(checked, 45);
}

}  // namespace
}  // namespace velora::shaping
