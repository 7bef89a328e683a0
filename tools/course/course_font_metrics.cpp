/*
 * Parses a TrueType font held in memory into advances, ink boxes and the ascent, all in font
 * units. ReadFontMetrics locates the tables through FindTable, has GlyphIndexes turn codes 0 to
 * 255 into glyph indexes, then looks each index up in hmtx, loca and glyf. Reads go through
 * Reader, whose accessors do no bounds checks, so callers test the range first. Malformed data
 * gives nullopt rather than partial metrics. BaselineRow scales the ascent to canvas pixels.
 */
#include "tools/course/course_font_metrics.h"

#include <algorithm>

#include "writing/writing_player.h"

namespace velora::tools {
namespace {

constexpr uint32_t kGlyphCodeBase = 0xF000;

class Reader {
 public:
  // Keeps a reference, so the string must outlive the Reader.
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  bool has(size_t at, size_t size) const {
    // Subtracting after the first test avoids the wraparound that at + size could hit with huge
    // values.
    return at <= bytes_.size() && size <= bytes_.size() - at;
  }
  uint32_t u8(size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
  uint32_t u16(size_t at) const { return (u8(at) << 8) | u8(at + 1); }
  int s16(size_t at) const { return static_cast<int16_t>(u16(at)); }
  uint32_t u32(size_t at) const { return (u16(at) << 16) | u16(at + 2); }

 private:
  const std::string& bytes_;
};

struct Table {
  size_t offset = 0;
  size_t length = 0;
};

std::optional<Table> FindTable(const Reader& font, const char* tag) {
  if (!font.has(0, 12)) return std::nullopt;
  const uint32_t count = font.u16(4);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = 12 + 16 * size_t(i);
    if (!font.has(entry, 16)) return std::nullopt;
    bool same = true;
    for (int k = 0; k < 4; ++k)
      same = same && font.u8(entry + k) == uint32_t(static_cast<unsigned char>(tag[k]));
    if (!same) continue;
    Table table{font.u32(entry + 8), font.u32(entry + 12)};
    // Once this passes, later reads inside the table need comparing only with its length.
    if (!font.has(table.offset, table.length)) return std::nullopt;
    return table;
  }
  return std::nullopt;
}

// Glyph index of each glyph code from the cmap's Windows Unicode subtable
// (format 4).
std::optional<std::map<int, uint32_t>> GlyphIndexes(const Reader& font, Table cmap) {
  if (cmap.length < 4) return std::nullopt;
  const uint32_t subtables = font.u16(cmap.offset + 2);
  for (uint32_t i = 0; i < subtables; ++i) {
    const size_t record = cmap.offset + 4 + 8 * size_t(i);
    if (!font.has(record, 8) || font.u16(record) != 3 || font.u16(record + 2) != 1) continue;
    const size_t sub = cmap.offset + font.u32(record + 4);
    if (!font.has(sub, 14) || font.u16(sub) != 4) continue;
    const uint32_t segments = font.u16(sub + 6) / 2;
    // The extra 2 skips a padding field after the end codes. With 2 segments the arrays start at
    // sub + 14, 20, 24 and 28.
    const size_t ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                 ranges = deltas + 2 * segments;
    // The ranges array comes last, so this one check covers the three before it as well.
    if (!font.has(ranges, 2 * segments)) return std::nullopt;
    std::map<int, uint32_t> indexes;
    for (uint32_t s = 0; s < segments; ++s) {
      const uint32_t first = font.u16(starts + 2 * s), last = font.u16(ends + 2 * s);
      const uint32_t delta = font.u16(deltas + 2 * s), range = font.u16(ranges + 2 * s);
      for (int code = 0; code <= 255; ++code) {
        const uint32_t c = kGlyphCodeBase + uint32_t(code);
        if (c < first || c > last) continue;
        uint32_t glyph = 0;
        if (range == 0) {
          // The sum wraps at 16 bits: 0xF021 + 0x0FE2 = 0x10003 gives glyph 3.
          glyph = (c + delta) & 0xFFFF;
        } else {
          // A nonzero range is a byte distance counted from its own slot in the ranges array.
          const size_t at = ranges + 2 * s + range + 2 * (c - first);
          if (!font.has(at, 2)) return std::nullopt;
          glyph = font.u16(at);
          if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
        }
        // Index 0 means the font lacks the character, so the code stays out of the map.
        if (glyph != 0) indexes[code] = glyph;
      }
    }
    return indexes;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FontMetrics> ReadFontMetrics(const std::string& bytes) {
  const Reader font(bytes);
  const auto head = FindTable(font, "head"), hhea = FindTable(font, "hhea"),
             hmtx = FindTable(font, "hmtx"), loca = FindTable(font, "loca"),
             glyf = FindTable(font, "glyf"), cmap = FindTable(font, "cmap"),
             maxp = FindTable(font, "maxp");
  if (!head || !hhea || !hmtx || !loca || !glyf || !cmap || !maxp) return std::nullopt;
  // These minimum lengths cover the fixed-position reads below, such as hhea's 2 bytes at 34.
  if (head->length < 54 || hhea->length < 36 || maxp->length < 6) return std::nullopt;
  FontMetrics metrics;
  metrics.unitsPerEm = int(font.u16(head->offset + 18));
  metrics.ascent = font.s16(hhea->offset + 4);
  const bool longOffsets = font.s16(head->offset + 50) == 1;
  const uint32_t glyphCount = font.u16(maxp->offset + 4);
  const uint32_t longMetrics = font.u16(hhea->offset + 34);
  if (metrics.unitsPerEm <= 0 || longMetrics == 0 || hmtx->length < 4 * size_t(longMetrics))
    return std::nullopt;
  const auto indexes = GlyphIndexes(font, *cmap);
  if (!indexes) return std::nullopt;
  auto locaAt = [&](uint32_t glyph) -> std::optional<size_t> {
    const size_t at = loca->offset + (longOffsets ? 4 : 2) * size_t(glyph);
    if (at + (longOffsets ? 4 : 2) > loca->offset + loca->length) return std::nullopt;
    // Short entries store half the offset: 150 means byte 300.
    return longOffsets ? size_t(font.u32(at)) : 2 * size_t(font.u16(at));
  };
  for (const auto& [code, glyph] : *indexes) {
    if (glyph >= glyphCount) return std::nullopt;
    GlyphMetrics m;
    // Glyphs past the last full entry share its advance: with 3 entries, glyph 7 reads entry 2.
    m.advance = int(font.u16(hmtx->offset + 4 * size_t(std::min(glyph, longMetrics - 1))));
    const auto start = locaAt(glyph), end = locaAt(glyph + 1);
    if (!start || !end) return std::nullopt;
    // Equal offsets mean no outline, as for a space, which keeps its advance but has no ink.
    if (*end > *start) {
      const size_t at = glyf->offset + *start;
      if (*start + 10 > glyf->length) return std::nullopt;
      m.hasInk = true;
      m.xMin = font.s16(at + 2);
      m.yMin = font.s16(at + 4);
      m.xMax = font.s16(at + 6);
      m.yMax = font.s16(at + 8);
    }
    metrics.glyphs[code] = m;
  }
  return metrics;
}

double BaselineRow(const FontMetrics& font, double points) {
  // Points become pixels at 96 per inch: 48 points are 64 pixels, so an ascent of 1500 in 2000
  // units puts the baseline 48 rows below the origin.
  return writing::kGlyphOriginY + font.ascent * points * 96.0 / 72 / font.unitsPerEm;
}

}  // namespace velora::tools
