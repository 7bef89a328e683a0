/*
 * Measures and draws text placed by the top-left corner of its cell. Each function first asks
 * whether the font is a glyph-code font: if so, it works from the raw font's glyphs and metrics,
 * otherwise from Qt's ordinary text layout. Drawing and measuring glyph code both go through
 * GlyphRunOf, so widths match what is painted.
 */
#include "platform/qt/canvas/glyph_text.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <cmath>

#include "platform/qt/canvas/display_fonts.h"

namespace velora::platform::qt {
namespace {

// The reference points into the cache, and a later insertion may move the entry, so finish with it
// before asking for another font.
const QRawFont& RawFontFor(const QFont& font) {
  static QHash<QString, QRawFont> cache;
  auto found = cache.find(font.key());
  if (found == cache.end()) found = cache.insert(font.key(), QRawFont::fromFont(font));
  return *found;
}

// Glyphs of a glyph-code string with their pen positions along the baseline.
QGlyphRun GlyphRunOf(const std::string& text, const QFont& font, double& advance) {
  const QRawFont& raw = RawFontFor(font);
  const QList<quint32> glyphs = raw.glyphIndexesForString(GlyphCodeText(text));
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
  QList<QPointF> positions;
  positions.reserve(glyphs.size());
  advance = 0;
  for (const QPointF& a : advances) {
    // The position is taken before the glyph's own advance is added: two advances of 12.4 give
    // positions 0 and 12 and a total of 24, not 24.8.
    positions.append(QPointF(advance, 0));
    advance += std::round(a.x());  // whole-pixel advances, as the classic toolkit had
  }
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  return run;
}

}  // namespace

void DrawCellText(QPainter& painter, QPointF topLeft, const std::string& text, const QFont& font) {
  if (text.empty()) return;
  // Qt draws from the baseline, so the cell's top is moved down by one ascent.
  const QPointF baseline(topLeft.x(), topLeft.y() + TextAscent(font));
  if (IsGlyphCodeFont(font)) {
    double advance = 0;
    painter.drawGlyphRun(baseline, GlyphRunOf(text, font, advance));
    return;
  }
  painter.setFont(font);
  painter.drawText(baseline, AnsiText(text));
}

double TextAdvance(const std::string& text, const QFont& font) {
  if (text.empty()) return 0;
  if (IsGlyphCodeFont(font)) {
    double advance = 0;
    // The run itself is dropped; only the advance it fills in is wanted.
    GlyphRunOf(text, font, advance);
    return advance;
  }
  return QFontMetricsF(font).horizontalAdvance(AnsiText(text));
}

double TextAscent(const QFont& font) {
  if (IsGlyphCodeFont(font)) return RawFontFor(font).ascent();
  return QFontMetricsF(font).ascent();
}

double TextCellHeight(const QFont& font) {
  if (IsGlyphCodeFont(font)) {
    const QRawFont& raw = RawFontFor(font);
    return raw.ascent() + raw.descent();
  }
  const QFontMetricsF metrics(font);
  return metrics.ascent() + metrics.descent();
}

QSize LabelTextSize(const std::string& text, const QFont& font, int wrapWidthPx) {
  if (IsGlyphCodeFont(font))
    return QSize(int(std::ceil(TextAdvance(text, font))), int(std::ceil(TextCellHeight(font))));
  const QFontMetrics metrics(font);
  // Leaves "\n" as the only line break in text with "\r\n" endings.
  const QString lines = AnsiText(text).remove('\r');
  if (wrapWidthPx > 0) {
    const QRect box =
        metrics.boundingRect(QRect(0, 0, wrapWidthPx, 1 << 20), Qt::TextWordWrap, lines);
    // An empty caption still gets the height of one line.
    return QSize(wrapWidthPx, std::max(box.height(), metrics.height()));
  }
  // The huge rectangle keeps lines from being limited by width; with no wrap flag they break only
  // at "\n".
  const QRect box = metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, lines);
  return QSize(box.width(), std::max(box.height(), metrics.height()));
}

}  // namespace velora::platform::qt
