#pragma once
// What each glyph of the display fonts stands for in Unicode: the data from
// which the project's fonts are built. The shaping itself does not use it.
#include <array>
#include <cstdint>

namespace velora::shaping {

enum class GlyphKind : uint8_t { Space, Letter, Ligature, Mark, Digit, Sign };

// The character one keyboard code types. Letters name their first Arabic
// presentation form: with 4 forms they run isolated, final, initial, medial;
// with 2 (letters that join only to the letter before) isolated, final; with 1
// the one form serves all. Other kinds draw their text as it is.
struct KeyboardMeaning {
  uint8_t code;
  GlyphKind kind;
  std::array<char32_t, 3> text;  // logical Unicode text, unused slots 0
  char32_t firstForm;            // 0: no presentation form
  uint8_t formCount;
};

using K = GlyphKind;

inline constexpr std::array<KeyboardMeaning, 78> kKeyboardMeanings{{
    {32, K::Space, {0x0020}, 0, 1},
    {33, K::Sign, {0x0021}, 0, 1},
    {34, K::Sign, {0x0022}, 0, 1},
    {36, K::Sign, {0x0024}, 0, 1},
    {37, K::Sign, {0x0025}, 0, 1},
    {40, K::Sign, {0x0028}, 0, 1},  // drawn shapes; Windows-1256 parentheses
    {41, K::Sign, {0x0029}, 0, 1},  // arrive exchanged (mirrored for right to left)
    {45, K::Sign, {0x002D}, 0, 1},
    {48, K::Digit, {0x0660}, 0, 1},  // Arabic-Indic digits
    {49, K::Digit, {0x0661}, 0, 1},
    {50, K::Digit, {0x0662}, 0, 1},
    {51, K::Digit, {0x0663}, 0, 1},
    {52, K::Digit, {0x0664}, 0, 1},
    {53, K::Digit, {0x0665}, 0, 1},
    {54, K::Digit, {0x0666}, 0, 1},
    {55, K::Digit, {0x0667}, 0, 1},
    {56, K::Digit, {0x0668}, 0, 1},
    {57, K::Digit, {0x0669}, 0, 1},
    {58, K::Sign, {0x003A}, 0, 1},
    {60, K::Sign, {0x002C}, 0, 1},
    {61, K::Sign, {0x003D}, 0, 1},
    {62, K::Sign, {0x002E}, 0, 1},
    {63, K::Sign, {0x061F}, 0, 1},         // Arabic question mark
    {65, K::Mark, {0x0650}, 0, 1},         // kasra
    {67, K::Sign, {0x007D}, 0, 1},         // its glyph is removed from every result
    {69, K::Mark, {0x064F}, 0, 1},         // damma
    {74, K::Letter, {0x0640}, 0x0640, 1},  // tatweel
    {75, K::Sign, {0x060C}, 0, 1},         // Arabic comma
    {81, K::Mark, {0x064E}, 0, 1},         // fatha
    {82, K::Mark, {0x064C}, 0, 1},         // dammatan
    {83, K::Mark, {0x064D}, 0, 1},         // kasratan
    {87, K::Mark, {0x064B}, 0, 1},         // fathatan
    {88, K::Mark, {0x0652}, 0, 1},         // sukun
    {94, K::Sign, {0x005E}, 0, 1},
    {120, K::Letter, {0x0621}, 0xFE80, 1},  // hamza
    {123, K::Sign, {0x003C}, 0, 1},
    {125, K::Sign, {0x003E}, 0, 1},
    {126, K::Mark, {0x0651}, 0, 1},                      // shadda
    {129, K::Ligature, {0x0644, 0x0644, 0x0647}, 0, 1},  // lam lam heh
    {44, K::Letter, {0x0648}, 0xFEED, 2},                // waw
    {46, K::Letter, {0x0632}, 0xFEAF, 2},                // zain
    {66, K::Ligature, {0x0644, 0x0622}, 0xFEF5, 2},      // lam-alef with madda
    {72, K::Letter, {0x0623}, 0xFE83, 2},                // alef with hamza above
    {78, K::Letter, {0x0622}, 0xFE81, 2},                // alef with madda
    {89, K::Letter, {0x0625}, 0xFE87, 2},                // alef with hamza below
    {93, K::Letter, {0x062F}, 0xFEA9, 2},                // dal
    {96, K::Letter, {0x0630}, 0xFEAB, 2},                // thal
    {98, K::Ligature, {0x0644, 0x0627}, 0xFEFB, 2},      // lam-alef
    {99, K::Letter, {0x0624}, 0xFE85, 2},                // waw with hamza
    {104, K::Letter, {0x0627}, 0xFE8D, 2},               // alef
    {109, K::Letter, {0x0629}, 0xFE93, 2},               // teh marbuta
    {110, K::Letter, {0x0649}, 0xFEEF, 2},               // alef maksura
    {118, K::Letter, {0x0631}, 0xFEAD, 2},               // reh
    {141, K::Ligature, {0x0644, 0x0625}, 0xFEF9, 2},     // lam-alef with hamza below
    {39, K::Letter, {0x0637}, 0xFEC1, 4},                // tah
    {47, K::Letter, {0x0638}, 0xFEC5, 4},                // zah
    {59, K::Letter, {0x0643}, 0xFED9, 4},                // kaf
    {71, K::Ligature, {0x0644, 0x0627}, 0xFEFB, 2},      // lam-alef (the pair lam, alef)
    {91, K::Letter, {0x062C}, 0xFE9D, 4},                // jeem
    {97, K::Letter, {0x0634}, 0xFEB5, 4},                // sheen
    {100, K::Letter, {0x064A}, 0xFEF1, 4},               // yeh
    {101, K::Letter, {0x062B}, 0xFE99, 4},               // theh
    {102, K::Letter, {0x0628}, 0xFE8F, 4},               // beh
    {103, K::Letter, {0x0644}, 0xFEDD, 4},               // lam
    {105, K::Letter, {0x0647}, 0xFEE9, 4},               // heh
    {106, K::Letter, {0x062A}, 0xFE95, 4},               // teh
    {107, K::Letter, {0x0646}, 0xFEE5, 4},               // noon
    {108, K::Letter, {0x0645}, 0xFEE1, 4},               // meem
    {111, K::Letter, {0x062E}, 0xFEA5, 4},               // khah
    {112, K::Letter, {0x062D}, 0xFEA1, 4},               // hah
    {113, K::Letter, {0x0636}, 0xFEBD, 4},               // dad
    {114, K::Letter, {0x0642}, 0xFED5, 4},               // qaf
    {115, K::Letter, {0x0633}, 0xFEB1, 4},               // seen
    {116, K::Letter, {0x0641}, 0xFED1, 4},               // feh
    {117, K::Letter, {0x0639}, 0xFEC9, 4},               // ain
    {119, K::Letter, {0x0635}, 0xFEB9, 4},               // sad
    {121, K::Letter, {0x063A}, 0xFECD, 4},               // ghain
    {122, K::Letter, {0x0626}, 0xFE89, 4},               // yeh with hamza
}};

// Glyphs that only the substitutions after shaping produce.
struct SubstitutionGlyph {
  uint8_t glyph;
  GlyphKind kind;
  std::array<char32_t, 3> text;
  char32_t form;
};

inline constexpr std::array<SubstitutionGlyph, 2> kSubstitutionGlyphs{{
    {203, K::Mark, {0x0651, 0x064D}, 0},           // shadda over kasratan
    {172, K::Ligature, {0x0644, 0x0623}, 0xFEF7},  // lam-alef with hamza above
}};

}  // namespace velora::shaping
