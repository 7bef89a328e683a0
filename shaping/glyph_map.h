#pragma once
// The glyph-code map of the display fonts: for every glyph code the shaping
// can produce, the Unicode text and presentation form it stands for, and the
// keyboard codes and positional forms that select it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shaping/glyph_meanings.h"

namespace velora::shaping {

enum class Form : uint8_t { Isolated, Initial, Medial, Final };

const char* FormName(Form form);
const char* KindName(GlyphKind kind);

struct GlyphSource {
  uint8_t keyboardCode;
  Form form;
};

struct GlyphMapEntry {
  uint8_t glyph = 0;
  GlyphKind kind = GlyphKind::Space;
  char32_t presentation = 0;  // 0: draw the text itself
  std::array<char32_t, 3> text{};
  std::vector<GlyphSource> sources;  // empty: made by a substitution after shaping
};

// The meaning of one positional form of one keyboard code; a code without a
// glyph row means a space, as it shapes.
GlyphMapEntry MeaningOf(uint8_t keyboardCode, Form form);

// Every glyph code, ascending; a glyph selected by several forms or codes is
// listed once with all of its sources.
std::vector<GlyphMapEntry> GlyphMap();

}  // namespace velora::shaping
