/*
 * Joins two constant tables on the keyboard code, the positional glyphs of kGlyphRows and the
 * Unicode meanings of kKeyboardMeanings. MeaningOf resolves one code in one form; GlyphMap runs it
 * over each row and form, merges results that share a glyph code, then adds the glyphs made only
 * by substitutions. No state is kept between calls.
 */
#include "shaping/glyph_map.h"

#include <algorithm>
#include <map>

#include "shaping/glyph_tables.h"

namespace velora::shaping {
namespace {

constexpr std::array<Form, 4> kForms{Form::Isolated, Form::Initial, Form::Medial, Form::Final};

uint8_t GlyphOf(const GlyphRow& row, Form form) {
  switch (form) {
    case Form::Isolated:
      return row.isolated;
    case Form::Initial:
      return row.initial;
    case Form::Medial:
      return row.medial;
    case Form::Final:
      return row.final;
  }
  return row.isolated;
}

// Offset of a form from the first presentation form of its letter.
char32_t FormOffset(Form form, uint8_t formCount) {
  // The offsets follow the order isolated, final, initial, medial, not the order of the Form enum,
  // so a cast of form would be wrong. For teh, firstForm 0xFE95 with Initial gives 0xFE97.
  if (formCount == 4) {
    switch (form) {
      case Form::Isolated:
        return 0;
      case Form::Final:
        return 1;
      case Form::Initial:
        return 2;
      case Form::Medial:
        return 3;
    }
  }
  // Such a letter never joins to the next one, so its initial form looks isolated and its medial
  // form looks final: alef 0xFE8D in Medial gives 0xFE8E.
  if (formCount == 2) return (form == Form::Medial || form == Form::Final) ? 1 : 0;
  return 0;
}

const KeyboardMeaning* FindMeaning(uint8_t code) {
  auto found = std::find_if(kKeyboardMeanings.begin(), kKeyboardMeanings.end(),
                            [code](const KeyboardMeaning& m) { return m.code == code; });
  return found == kKeyboardMeanings.end() ? nullptr : &*found;
}

const GlyphRow* FindRow(uint8_t code) {
  auto found = std::find_if(kGlyphRows.begin(), kGlyphRows.end(),
                            [code](const GlyphRow& r) { return r.code == code; });
  return found == kGlyphRows.end() ? nullptr : &*found;
}

}  // namespace

const char* FormName(Form form) {
  switch (form) {
    case Form::Isolated:
      return "isolated";
    case Form::Initial:
      return "initial";
    case Form::Medial:
      return "medial";
    case Form::Final:
      return "final";
  }
  return "";
}

const char* KindName(GlyphKind kind) {
  switch (kind) {
    case GlyphKind::Space:
      return "space";
    case GlyphKind::Letter:
      return "letter";
    case GlyphKind::Ligature:
      return "ligature";
    case GlyphKind::Mark:
      return "mark";
    case GlyphKind::Digit:
      return "digit";
    case GlyphKind::Sign:
      return "sign";
  }
  return "";
}

GlyphMapEntry MeaningOf(uint8_t keyboardCode, Form form) {
  const GlyphRow* row = FindRow(keyboardCode);
  const KeyboardMeaning* meaning = FindMeaning(keyboardCode);
  // The recursion ends after one step because code 32 is in both tables. The source recorded is
  // then code 32, not the code asked for.
  if (row == nullptr || meaning == nullptr) return MeaningOf(kSpaceCode, form);
  GlyphMapEntry entry;
  entry.glyph = GlyphOf(*row, form);
  entry.kind = meaning->kind;
  entry.text = meaning->text;
  if (meaning->firstForm != 0)
    entry.presentation = meaning->firstForm + FormOffset(form, meaning->formCount);
  entry.sources.push_back({keyboardCode, form});
  return entry;
}

std::vector<GlyphMapEntry> GlyphMap() {
  std::map<uint8_t, GlyphMapEntry> byGlyph;
  for (const GlyphRow& row : kGlyphRows) {
    for (Form form : kForms) {
      GlyphMapEntry entry = MeaningOf(row.code, form);
      // The first entry for a glyph wins and later ones add only their source. Passing entry as an
      // lvalue copies it, so its sources can still be read below. Alef's isolated and initial
      // forms both give glyph 66, which ends up with two sources.
      auto [place, added] = byGlyph.try_emplace(entry.glyph, entry);
      if (!added) place->second.sources.push_back(entry.sources.front());
    }
  }
  // The empty source list marks these glyphs as ones no keyboard code selects directly.
  for (const SubstitutionGlyph& extra : kSubstitutionGlyphs)
    byGlyph.try_emplace(extra.glyph,
                        GlyphMapEntry{extra.glyph, extra.kind, extra.form, extra.text, {}});
  std::vector<GlyphMapEntry> map;
  // The map iterates by key, which gives the ascending glyph order the header promises.
  for (auto& [glyph, entry] : byGlyph) map.push_back(std::move(entry));
  return map;
}

}  // namespace velora::shaping
