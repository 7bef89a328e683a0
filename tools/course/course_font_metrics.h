#pragma once
// What a display font's own tables say of its glyphs: advance and ink box of
// each glyph code (the character U+F000 + code), and the font's ascent, read
// from a TrueType file's bytes.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace velora::tools {

struct GlyphMetrics {
  int advance = 0;  // font units
  bool hasInk = false;
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // font units, y up from the baseline
};

struct FontMetrics {
  int unitsPerEm = 0;
  int ascent = 0;                      // font units
  std::map<int, GlyphMetrics> glyphs;  // by glyph code 0 to 255
};

// Nothing when the bytes are not a TrueType font with the tables it needs.
std::optional<FontMetrics> ReadFontMetrics(const std::string& bytes);

// The row of a glyph canvas (the glyph printed at 20,1) the baseline lies on.
double BaselineRow(const FontMetrics& font, double points);

}  // namespace velora::tools
