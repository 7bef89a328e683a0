#include "writing/alphabet.h"

#include <gtest/gtest.h>

namespace velora::writing {
namespace {

TEST(Alphabet, LettersCarryAFatha) {
  // Windows-1256: alef with hamza C3, beh C8, seen D3, tah D8, feh DD, lam E1,
  // meem E3, noon E4, waw E6, yeh ED; fatha F3.
  struct Case {
    int n;
    const char* text;
  };
  const Case cases[] = {
      {1, "\xC3\xF3"},  {2, "\xC8\xF3"},  {12, "\xD3\xF3"}, {16, "\xD8\xF3"}, {20, "\xDD\xF3"},
      {23, "\xE1\xF3"}, {24, "\xE3\xF3"}, {25, "\xE4\xF3"}, {27, "\xE6\xF3"}, {28, "\xED\xF3"},
  };
  for (const auto& c : cases) EXPECT_EQ(AlphabetLetterText(c.n), c.text) << c.n;
}

TEST(Alphabet, HehIsWrittenWithItsTatweelAndOtherNumbersAreEmpty) {
  EXPECT_EQ(AlphabetLetterText(26), "\xE5\xF3\xDC");
  for (int n : {0, -1, 29, 100}) EXPECT_EQ(AlphabetLetterText(n), "") << n;
}

}  // namespace
}  // namespace velora::writing
