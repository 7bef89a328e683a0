#pragma once
// Shaping of Arabic text for the display fonts a01..a05: picks each letter's
// positional form from its neighbours, forms the ligatures and returns the
// glyph codes in left-to-right visual order (one byte per glyph).
//
// Single-threaded: the working table is module state reused by every call.
#include <string>
#include <string_view>

namespace velora::shaping {

// text: keyboard codes. "" gives "".
std::string ShapeForFont(std::string_view text);

// text: Windows-1256. Converted byte by byte to keyboard codes, then shaped.
std::string ShapeCodePageText(std::string_view text);

// The keyboard code of one Windows-1256 byte (32 for bytes without a pair).
unsigned char KeyboardCodeOf(unsigned char cp1256Byte);

}  // namespace velora::shaping
