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
constexpr auto kBeforeShapingFirstBytes = FirstBytesOf(kSubstitutionsBeforeShaping);
constexpr auto kAfterShapingFirstBytes = FirstBytesOf(kSubstitutionsAfterShaping);

template <std::size_t N>
void ApplySubstitutions(std::string& text, const std::array<Substitution, N>& passes,
                        const FirstByteSet& firstBytes) {
  if (!MayMatch(text, firstBytes)) return;
  for (const Substitution& pass : passes) ApplySubstitution(text, pass);
}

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

// Grows for texts that do not fit.
std::vector<Slot> workingTable(kTableSlots);

// The neighbour rules read no slot outside 0..length+1, and slots 1..length
// are filled by the call, so the two boundaries are all that a reset of the
// leading slots to spaces can change. Setting the slot after the text also
// for texts of 255 characters or more keeps a longer earlier text from
// joining onto this one.
void ResetBoundaries(std::size_t length) {
  if (workingTable.size() < length + 2) workingTable.resize(length + 2);
  workingTable[0].code = kSpaceCode;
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

// ShapeForFont on a text it may change in place.
std::string ShapeKeyboardCodes(std::string codes) {
  ApplySubstitutions(codes, kSubstitutionsBeforeShaping, kBeforeShapingFirstBytes);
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
  ApplySubstitutions(glyphs, kSubstitutionsAfterShaping, kAfterShapingFirstBytes);
  return glyphs;
}

}  // namespace

unsigned char KeyboardCodeOf(unsigned char cp1256Byte) { return kKeyboardCodes[cp1256Byte]; }

std::string ShapeForFont(std::string_view text) { return ShapeKeyboardCodes(std::string(text)); }

std::string ShapeCodePageText(std::string_view text) {
  std::string codes(text.size(), '\0');
  std::transform(text.begin(), text.end(), codes.begin(), [](char c) {
    return static_cast<char>(kKeyboardCodes[static_cast<unsigned char>(c)]);
  });
  return ShapeKeyboardCodes(std::move(codes));
}

}  // namespace velora::shaping
