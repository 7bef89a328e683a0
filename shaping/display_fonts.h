#pragma once
// The display fonts the courseware draws Arabic glyph codes with; each is
// Data\Fonts\NAME.ttf of the program folder.
#include <array>
#include <string_view>

namespace velora::shaping {

// a01: the pen, the boards and the word label; a02: the index and the titles.
inline constexpr std::array<std::string_view, 5> kDisplayFontNames{"a01", "a02", "a03", "a04",
                                                                   "a05"};

}  // namespace velora::shaping
