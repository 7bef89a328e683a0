#pragma once
// Glyph-code text read back: the Unicode text its glyphs stand for, in reading
// order (right to left glyphs reversed, each vowel mark after its letter), as
// UTF-8. What assistive technology reads for a caption drawn in the display
// fonts. Glyph codes that stand for nothing are left out.
#include <string>
#include <string_view>

namespace velora::shaping {

std::string ReadableText(std::string_view glyphText);

}  // namespace velora::shaping
