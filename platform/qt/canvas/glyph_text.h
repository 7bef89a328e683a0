#pragma once
// Text drawing as the classic toolkit placed it: a position is the top-left
// corner of the text cell (the baseline lies one ascent below it) and a
// text's width is the sum of its characters' advance widths, each a whole
// number of pixels. Glyph-code text
// is drawn glyph by glyph from the font's character map (no shaping, no
// fallback font); other text is laid out by Qt as ordinary text.
#include <QFont>
#include <QPainter>
#include <string>

namespace velora::platform::qt {

void DrawCellText(QPainter& painter, QPointF topLeft, const std::string& text, const QFont& font);
double TextAdvance(const std::string& text, const QFont& font);
// Height of a text cell: ascent plus descent.
double TextCellHeight(const QFont& font);
double TextAscent(const QFont& font);
// The box a label's caption fills: one line of glyph code, or ANSI text over
// its lines, wrapped at wrapWidthPx when that is above 0 (the box then keeps
// that width).
QSize LabelTextSize(const std::string& text, const QFont& font, int wrapWidthPx);

}  // namespace velora::platform::qt
