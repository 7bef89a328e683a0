#pragma once
// The display fonts and how glyph-code text reaches them.
//
// A glyph-code string selects one glyph per byte: byte b is the font's
// character U+F000 + b (a symbol character map), drawn left to right with the
// font's advance widths, with no codec, shaping, kerning or reordering.
// Any other font (the explanation languages' fonts, the system's) draws its
// text as ordinary Windows-1256 text, the ANSI code page of the courseware.
#include <QFont>
#include <QString>
#include <string>

#include "platform/types.h"

namespace velora::platform::qt {

// Registers every .ttf/.otf file of hostFolder with the font database, so
// that the program's own fonts work without being installed. Returns the
// number of font files taken. Needs a QGuiApplication.
int LoadDisplayFonts(const QString& hostFolder);

// The Qt font for a control or canvas font: sizes are points at 96 pixels
// per inch, as the classic toolkit drew them.
QFont ToQFont(const Font& font);

// True when the font carries the glyph-code character map.
bool IsGlyphCodeFont(const QFont& font);

// Byte b of glyphText as U+F000 + b.
QString GlyphCodeText(const std::string& glyphText);

// Windows-1256 text as Unicode (for fonts without the glyph-code map).
QString AnsiText(const std::string& text);

// Unicode text as Windows-1256 bytes (text typed into a box, names of links).
std::string AnsiBytes(const QString& text);

}  // namespace velora::platform::qt
