#pragma once
// The shaping tables of the display fonts a01..a05, as plain data.
//
// Three encodings meet here (all values are bytes, written in decimal):
//   keyboard code  - the US-layout code of the key that types a character on
//                    the Arabic keyboard (the program's fixed captions);
//   Windows-1256   - texts of the lesson data and pages;
//   glyph code     - one byte per glyph of the display fonts.
// ShapeForFont (shaping/shaping.h) reads these tables; tools dump them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace velora::shaping {

inline constexpr uint8_t kSpaceCode = 32;

// The four positional glyphs of one keyboard code.
struct GlyphRow {
  uint8_t code;
  uint8_t isolated;
  uint8_t initial;
  uint8_t medial;
  uint8_t final;
};

// Every keyboard code with a glyph; codes not listed shape as a space.
inline constexpr std::array<GlyphRow, 78> kGlyphRows{{
    // One glyph for all four forms.
    {32, 32, 32, 32, 32},
    {33, 41, 41, 41, 41},
    {34, 50, 50, 50, 50},
    {36, 221, 221, 221, 221},
    {37, 220, 220, 220, 220},
    {40, 51, 51, 51, 51},
    {41, 52, 52, 52, 52},
    {45, 47, 47, 47, 47},
    {48, 210, 210, 210, 210},
    {49, 211, 211, 211, 211},
    {50, 212, 212, 212, 212},
    {51, 213, 213, 213, 213},
    {52, 214, 214, 214, 214},
    {53, 215, 215, 215, 215},
    {54, 216, 216, 216, 216},
    {55, 217, 217, 217, 217},
    {56, 218, 218, 218, 218},
    {57, 219, 219, 219, 219},
    {58, 49, 49, 49, 49},
    {60, 46, 46, 46, 46},
    {61, 48, 48, 48, 48},
    {62, 40, 40, 40, 40},
    {63, 44, 44, 44, 44},
    {65, 188, 188, 188, 188},
    {67, 209, 209, 209, 209},
    {69, 239, 239, 239, 239},
    {74, 180, 180, 180, 180},
    {75, 42, 42, 42, 42},
    {81, 182, 182, 182, 182},
    {82, 186, 186, 186, 186},
    {83, 189, 189, 189, 189},
    {87, 185, 185, 185, 185},
    {88, 184, 184, 184, 184},
    {94, 222, 222, 222, 222},
    {120, 244, 244, 244, 244},
    {123, 35, 35, 35, 35},
    {125, 36, 36, 36, 36},
    {126, 187, 187, 187, 187},
    {129, 39, 39, 39, 39},
    // One glyph for isolated and initial, another for medial and final.
    {44, 162, 162, 163, 163},
    {46, 100, 100, 101, 101},
    {66, 170, 170, 171, 171},
    {72, 226, 226, 57, 57},
    {78, 54, 54, 55, 55},
    {89, 60, 60, 61, 61},
    {93, 94, 94, 95, 95},
    {96, 96, 96, 97, 97},
    {98, 176, 176, 177, 177},
    {99, 58, 58, 59, 59},
    {104, 66, 66, 67, 67},
    {109, 72, 72, 73, 73},
    {110, 164, 164, 165, 165},
    {118, 98, 98, 99, 99},
    {141, 174, 174, 175, 175},
    // Four separate forms: code, isolated, initial, medial, final.
    {39, 118, 120, 121, 119},
    {47, 122, 124, 125, 123},
    {59, 233, 235, 145, 234},
    {71, 176, 176, 177, 178},
    {91, 82, 84, 85, 83},
    {97, 106, 108, 109, 107},
    {100, 166, 168, 169, 167},
    {101, 78, 80, 81, 79},
    {102, 68, 70, 71, 69},
    {103, 146, 148, 149, 147},
    {105, 251, 160, 161, 252},
    {106, 74, 76, 77, 75},
    {107, 154, 156, 238, 155},
    {108, 150, 152, 153, 151},
    {111, 90, 92, 93, 91},
    {112, 86, 88, 89, 87},
    {113, 114, 116, 117, 115},
    {114, 138, 140, 232, 139},
    {115, 102, 104, 105, 103},
    {116, 134, 136, 137, 135},
    {117, 126, 128, 231, 127},
    {119, 110, 112, 113, 111},
    {121, 130, 132, 133, 131},
    {122, 62, 64, 65, 63},
}};

// Marks and signs a letter looks past when it looks for its neighbours.
inline constexpr std::array<uint8_t, 25> kTransparentCodes{33, 34, 36, 37, 40,  41,  45, 58, 60,
                                                           61, 62, 63, 65, 67,  69,  75, 81, 82,
                                                           83, 87, 88, 94, 123, 125, 126};

// Codes that do not connect to the character after them.
inline constexpr std::array<uint8_t, 18> kNonJoiningCodes{32, 44, 46, 66,  71,  72,  78,  89,  93,
                                                          96, 98, 99, 104, 109, 110, 118, 120, 141};

struct CodePagePair {
  uint8_t cp1256;
  uint8_t keyboard;
};

// Windows-1256 byte to keyboard code; every other byte becomes a space. The
// parentheses are exchanged (40 <-> 41).
inline constexpr std::array<CodePagePair, 90> kCp1256ToKeyboard{{
    {33, 33},   {34, 34},   {35, 35},   {36, 36},   {37, 37},   {38, 38},   {40, 41},  {41, 40},
    {42, 42},   {43, 43},   {44, 60},   {45, 45},   {46, 62},   {47, 76},   {48, 48},  {49, 49},
    {50, 50},   {51, 51},   {52, 52},   {53, 53},   {54, 54},   {55, 55},   {56, 56},  {57, 57},
    {58, 58},   {60, 123},  {61, 61},   {62, 125},  {64, 64},   {91, 70},   {92, 92},  {93, 68},
    {94, 94},   {95, 95},   {123, 86},  {124, 124}, {125, 67},  {126, 90},  {145, 85}, {146, 77},
    {161, 75},  {186, 80},  {191, 63},  {193, 120}, {194, 78},  {195, 72},  {196, 99}, {197, 89},
    {198, 122}, {199, 104}, {200, 102}, {201, 109}, {202, 106}, {203, 101}, {204, 91}, {205, 112},
    {206, 111}, {207, 93},  {208, 96},  {209, 118}, {210, 46},  {211, 115}, {212, 97}, {213, 119},
    {214, 113}, {215, 79},  {216, 39},  {217, 47},  {218, 117}, {219, 121}, {220, 74}, {221, 116},
    {222, 114}, {223, 59},  {225, 103}, {227, 108}, {228, 107}, {229, 105}, {230, 44}, {236, 110},
    {237, 100}, {240, 87},  {241, 82},  {242, 83},  {243, 81},  {245, 69},  {246, 65}, {247, 73},
    {248, 126}, {250, 88},
}};

// A short byte string usable in constant tables.
struct ByteString {
  std::array<char, 6> bytes{};
  std::size_t size = 0;
  constexpr ByteString(std::initializer_list<uint8_t> values) {
    for (uint8_t v : values) bytes[size++] = static_cast<char>(v);
  }
  constexpr std::string_view view() const { return {bytes.data(), size}; }
};

// One replace-all pass, left to right, over non-overlapping occurrences.
// With ignoreCase the ASCII letters of the pattern also match their other case.
struct Substitution {
  ByteString pattern;
  ByteString replacement;
  bool ignoreCase;
};

// On keyboard codes, in order, before the letters are shaped.
inline constexpr std::array<Substitution, 2> kSubstitutionsBeforeShaping{{
    {{103, 103, 105}, {129}, true},  // lam lam heh: one ligature
    {{103, 72}, {71}, true},         // lam alef (any case of either): lam-alef
}};

// On glyph codes, in order, after shaping.
inline constexpr std::array<Substitution, 4> kSubstitutionsAfterShaping{{
    {{189, 187}, {203}, true},                                           // shadda over kasratan
    {{239, 90, 182, 176, 182, 66}, {239, 90, 182, 172, 182, 66}, true},  // lam-alef with hamza
    {{244, 184, 169}, {244, 184, 167}, true},                            // yeh before sukun, hamza
    {{209}, {}, false},                                                  // glyph 209 is never drawn
}};

}  // namespace velora::shaping
