#include "shaping/shaping.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "shaping/glyph_tables.h"
#include "shaping/substitution.h"

namespace velora::shaping {
namespace {

constexpr GlyphRow kSpaceRow{kSpaceCode, kSpaceCode, kSpaceCode, kSpaceCode, kSpaceCode};

// The tables indexed by byte, built once at compile time.
struct CodeClass {
  GlyphRow row = kSpaceRow;  // a code without a row shapes as a space
  bool transparent = false;
  bool nonJoining = false;
};

constexpr std::array<CodeClass, 256> BuildCodeClasses() {
  std::array<CodeClass, 256> classes{};
  for (const GlyphRow& row : kGlyphRows) classes[row.code].row = row;
  for (uint8_t code : kTransparentCodes) classes[code].transparent = true;
  for (uint8_t code : kNonJoiningCodes) classes[code].nonJoining = true;
  return classes;
}

constexpr std::array<uint8_t, 256> BuildKeyboardCodes() {
  std::array<uint8_t, 256> codes{};
  codes.fill(kSpaceCode);
  for (const CodePagePair& pair : kCp1256ToKeyboard) codes[pair.cp1256] = pair.keyboard;
  return codes;
}

constexpr auto kCodeClasses = BuildCodeClasses();
constexpr auto kKeyboardCodes = BuildKeyboardCodes();

// One slot of the working table. Slot 0 and the slots after the text are
// word boundaries (code 32).
struct Slot {
  uint16_t code = kSpaceCode;
  uint16_t isolated = kSpaceCode;
  uint16_t medial = kSpaceCode;
  uint16_t initial = kSpaceCode;
  uint16_t final = kSpaceCode;
  uint16_t chosen = kSpaceCode;
  uint16_t previousNeighbour = kSpaceCode;  // code of the nearest non-transparent slot before
};

constexpr std::size_t kTableSlots = 501;
constexpr std::size_t kResetSlots = 256;

// Grows for texts that do not fit; the slot after a text is always a boundary.
std::vector<Slot> workingTable(kTableSlots);

void ResetBoundaries(std::size_t length) {
  if (workingTable.size() < length + 2) workingTable.resize(length + 2);
  for (std::size_t i = 0; i < kResetSlots; ++i) workingTable[i].code = kSpaceCode;
  workingTable[length + 1].code = kSpaceCode;
}

void FillSlot(Slot& slot, uint8_t code) {
  const GlyphRow& row = kCodeClasses[code].row;
  slot.code = row.code;
  slot.isolated = row.isolated;
  slot.initial = row.initial;
  slot.medial = row.medial;
  slot.final = row.final;
}

uint16_t ChooseGlyph(const Slot& slot, uint16_t next) {
  const uint16_t previous = slot.previousNeighbour;
  const bool previousBreaks = kCodeClasses[previous].nonJoining;
  if (previous == kSpaceCode) return next == kSpaceCode ? slot.isolated : slot.initial;
  if (next == kSpaceCode) return previousBreaks ? slot.isolated : slot.final;
  return previousBreaks ? slot.initial : slot.medial;
}

}  // namespace

unsigned char KeyboardCodeOf(unsigned char cp1256Byte) { return kKeyboardCodes[cp1256Byte]; }

std::string ShapeForFont(std::string_view text) {
  std::string codes(text);
  for (const Substitution& s : kSubstitutionsBeforeShaping) ApplySubstitution(codes, s);
  const std::size_t n = codes.size();
  if (n == 0) return "";

  ResetBoundaries(n);
  // Left to right: fill the slots and note each one's previous neighbour.
  uint16_t previous = workingTable[0].code;
  for (std::size_t i = 1; i <= n; ++i) {
    Slot& slot = workingTable[i];
    FillSlot(slot, static_cast<uint8_t>(codes[i - 1]));
    slot.previousNeighbour = previous;
    if (!kCodeClasses[slot.code].transparent) previous = slot.code;
  }
  // Right to left: the next neighbour is known, so the glyph is chosen; the
  // output is built in the same order, which is the visual order.
  std::string glyphs(n, '\0');
  uint16_t next = workingTable[n + 1].code;
  for (std::size_t i = n; i >= 1; --i) {
    Slot& slot = workingTable[i];
    slot.chosen = ChooseGlyph(slot, next);
    glyphs[n - i] = static_cast<char>(slot.chosen);
    if (!kCodeClasses[slot.code].transparent) next = slot.code;
  }
  for (const Substitution& s : kSubstitutionsAfterShaping) ApplySubstitution(glyphs, s);
  return glyphs;
}

std::string ShapeCodePageText(std::string_view text) {
  std::string codes(text.size(), '\0');
  std::transform(text.begin(), text.end(), codes.begin(), [](char c) {
    return static_cast<char>(kKeyboardCodes[static_cast<unsigned char>(c)]);
  });
  return ShapeForFont(codes);
}

}  // namespace velora::shaping
