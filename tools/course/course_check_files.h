#pragma once
// What the course checker says of a display font, a picture and an HTML movie
// from their bytes: "" when the program can use them, else why not.
#include <string>
#include <string_view>

namespace velora::tools {

// Empty, or not a TrueType or OpenType font.
std::string FontProblem(std::string_view bytes);

// A picture (by its name's extension: JPEG, GIF, PNG, BMP) that is empty, is
// no picture of a kind the page engine shows, or is cut short (no end
// marker); other names are not judged.
std::string PictureProblem(std::string_view name, std::string_view bytes);

// An HTML movie cut short: its last tag is not </html>.
std::string HtmlMovieProblem(std::string_view bytes);

}  // namespace velora::tools
