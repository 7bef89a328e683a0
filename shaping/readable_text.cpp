/*
 * Turns display-font glyph bytes back into UTF-8 through a 256-entry table built once from the
 * glyph map, walking the visual order backwards.
 */
#include "shaping/readable_text.h"

#include <array>

#include "shaping/glyph_map.h"

namespace velora::shaping {
namespace {

using GlyphTexts = std::array<std::array<char32_t, 3>, 256>;

GlyphTexts MakeGlyphTexts() {
  GlyphTexts texts{};
  // Codes absent from the map keep three zeros, which ReadableText skips.
  for (const GlyphMapEntry& entry : GlyphMap()) texts[entry.glyph] = entry.text;
  return texts;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // For example, 0x0644 becomes the bytes 0xD9 0x84.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string ReadableText(std::string_view glyphText) {
  static const GlyphTexts kTexts = MakeGlyphTexts();
  std::string readable;
  // Only the glyphs are reversed: a lam-alef glyph still adds lam, then alef.
  for (auto glyph = glyphText.rbegin(); glyph != glyphText.rend(); ++glyph)
    for (char32_t c : kTexts[static_cast<unsigned char>(*glyph)])
      if (c != 0) AppendUtf8(readable, c);
  return readable;
}

}  // namespace velora::shaping
