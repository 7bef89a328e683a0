/*
 * Turns a letter number into Windows-1256 bytes by reading a table at n - 1 and adding a fatha: 12
 * reads D3 and gives D3 F3.
 */
#include "writing/alphabet.h"

#include <array>

namespace velora::writing {

namespace {

constexpr char kFatha = '\xF3';
constexpr int kHehWithTatweel = 26;

// Windows-1256 letters 1 to 28 in alphabet order (26, heh, is written apart).
constexpr std::array<char, 28> kLetters{'\xC3', '\xC8', '\xCA', '\xCB', '\xCC', '\xCD', '\xCE',
                                        '\xCF', '\xD0', '\xD1', '\xD2', '\xD3', '\xD4', '\xD5',
                                        '\xD6', '\xD8', '\xD9', '\xDA', '\xDB', '\xDD', '\xDE',
                                        '\xDF', '\xE1', '\xE3', '\xE4', '\xE5', '\xE6', '\xED'};

}  // namespace

std::string AlphabetLetterText(int n) {
  if (n < 1 || n > static_cast<int>(kLetters.size())) return "";
  // Entry 25 of the table is not read, as this test comes first; it holds the place so that 27 and
  // 28 find their letters.
  if (n == kHehWithTatweel) return "\xE5\xF3\xDC";
  return {kLetters[n - 1], kFatha};
}

}  // namespace velora::writing
