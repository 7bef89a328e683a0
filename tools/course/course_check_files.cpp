/*
 * Judges files by their first and last bytes, without decoding them. The answers are words that
 * read on from a file's name, such as "is empty", or "" when nothing is found wrong. Pictures go
 * through one table, which gives both the name endings to judge and the byte patterns to match. No
 * state is kept between calls.
 */
#include "tools/course/course_check_files.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "common/path_helpers.h"

namespace velora::tools {
namespace {

// The end must be given in lower case, since only the tail of bytes is lowered: "</HTML>\r\n" ends
// in "</html>".
bool EndsWithIgnoringSpace(std::string_view bytes, std::string_view end) {
  while (!bytes.empty() && std::isspace(static_cast<unsigned char>(bytes.back())))
    bytes.remove_suffix(1);
  return bytes.size() >= end.size() && LowerCase(bytes.substr(bytes.size() - end.size())) == end;
}

struct PictureKind {
  std::string_view extension;
  std::string_view signature;
  std::string_view end;  // the bytes a whole file ends with ("" when none is fixed)
};

constexpr std::array<PictureKind, 6> kPictureKinds{{
    {".jpg", "\xFF\xD8\xFF", "\xFF\xD9"},
    {".jpeg", "\xFF\xD8\xFF", "\xFF\xD9"},
    {".gif", "GIF8", ";"},
    {".png", "\x89PNG\r\n\x1A\n", std::string_view("IEND\xAE\x42\x60\x82", 8)},
    {".bmp", "BM", ""},
    {".dib", "BM", ""},
}};

}  // namespace

std::string FontProblem(std::string_view bytes) {
  if (bytes.empty()) return "is empty";
  // The first tag starts with a NUL, so its length is given; as a plain literal it would be empty
  // and match everything.
  for (std::string_view tag : {std::string_view("\0\1\0\0", 4), std::string_view("OTTO"),
                               std::string_view("true"), std::string_view("ttcf")})
    if (bytes.size() >= 12 && bytes.starts_with(tag)) return "";
  return "is not a TrueType or OpenType font";
}

std::string PictureProblem(std::string_view name, std::string_view bytes) {
  const std::string lower = LowerCase(name);
  for (const PictureKind& kind : kPictureKinds) {
    if (!lower.ends_with(kind.extension)) continue;
    if (bytes.empty()) return "is empty";
    // The page engine goes by the content: any of the kinds will do.
    const auto whole = [&](const PictureKind& other) {
      // The size test keeps the two markers from overlapping: the 4 bytes FF D8 FF D9 start and
      // end as a JPEG does, but 3 + 2 are needed.
      return bytes.starts_with(other.signature) &&
             bytes.size() >= other.signature.size() + other.end.size() &&
             bytes.ends_with(other.end);
    };
    if (std::any_of(kPictureKinds.begin(), kPictureKinds.end(), whole)) return "";
    // Reached when no kind is whole, so a matching signature here means that the end marker is
    // missing.
    const bool known =
        std::any_of(kPictureKinds.begin(), kPictureKinds.end(),
                    [&](const PictureKind& other) { return bytes.starts_with(other.signature); });
    return known ? "is cut short: it does not end as a whole picture does"
                 : "does not decode: it is no JPEG, GIF, PNG or BMP picture";
  }
  return "";
}

std::string HtmlMovieProblem(std::string_view bytes) {
  return EndsWithIgnoringSpace(bytes, "</html>") ? "" : "is cut short: it does not end in </html>";
}

}  // namespace velora::tools
