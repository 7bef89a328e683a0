/*
 * Builds a URL in two passes: the whole content name is first brought to UTF-8, then appended to
 * the root byte by byte, escaped where needed. The root is copied unchanged, so escapes it already
 * holds are not escaped twice.
 */
#include "content/request_url.h"

#include <iconv.h>

#include <cstdio>

namespace velora::content {
namespace {

// The lead byte gives the length, and each byte after it must start with the bits 10. For C8 C7,
// C8 announces two bytes but C7 starts with 11, so the text is taken for the code page.
bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80         ? 1
                          : (lead >> 5) == 6  ? 2
                          : (lead >> 4) == 14 ? 3
                          : (lead >> 3) == 30 ? 4
                                              : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
    i += length;
  }
  return true;
}

// The name as UTF-8: as it is when it is UTF-8 already, else read in the
// pages' code page (kept as it is should that fail).
std::string AsUtf8(std::string_view text) {
  if (IsUtf8(text)) return std::string(text);
  iconv_t convert = iconv_open("UTF-8", "WINDOWS-1256");
  if (convert == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string in(text);
  // A character takes at most four bytes in UTF-8 and one in the code page, so the room cannot run
  // out.
  std::string out(in.size() * 4, '\0');
  char* from = in.data();
  char* to = out.data();
  size_t left = in.size();
  size_t room = out.size();
  const bool ok = iconv(convert, &from, &left, &to, &room) != static_cast<size_t>(-1);
  iconv_close(convert);
  if (!ok) return std::string(text);
  // iconv lowers room by what it wrote: two letters give 8 - 4 = 4 bytes.
  out.resize(out.size() - room);
  return out;
}

// "%" is not kept, so a literal "%20" in a name becomes "%2520".
bool StaysAsIs(unsigned char c) {
  static constexpr std::string_view kKept = "/-._~!$&'()*+,;=:@";
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         kKept.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string RequestUrl(std::string_view contentRoot, std::string_view relative) {
  std::string url(contentRoot);
  for (const char c : AsUtf8(relative)) {
    // Where char is signed, a byte from 0x80 up would otherwise reach the format as a negative
    // number.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      url += '/';  // a separator of the content name
    } else if (StaysAsIs(byte)) {
      url += c;
    } else {
      // "%", two digits and the closing null.
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      url += escape;
    }
  }
  return url;
}

}  // namespace velora::content
