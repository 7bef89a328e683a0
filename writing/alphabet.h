#pragma once
// The letters of the alphabet page of the letter pop-up, by number.
#include <string>

namespace velora::writing {

// The text written for letter n (Windows-1256): letters 1 to 28 other than
// 26 with a fatha, 26 as heh, fatha and tatweel; "" for any other number.
std::string AlphabetLetterText(int n);

}  // namespace velora::writing
