#pragma once
// For tests: names a hostile course may put where one file name is expected
// (a link's command name, a card value, a language folder, a picture name).
// Each leaves its folder or names more than one component; the courseware
// must refuse them all.
#include <array>
#include <string_view>

namespace velora::testing {

// Every name ends in "secret", so a test can leave a file of that name just
// outside the folder the name is meant for.
inline constexpr std::array<std::string_view, 12> kHostileNames = {
    "..\\..\\secret", "..\\secret",  "x\\..\\..\\secret", "../../secret",
    "C:\\secret",     "C:secret",    "D:..\\secret",      "\\\\host\\share\\secret",
    "/secret",        "sub\\secret", "sub/secret",        "..secret",
};

}  // namespace velora::testing
