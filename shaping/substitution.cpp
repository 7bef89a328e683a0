/*
 * Replaces a byte pattern throughout a string, folding the case of ASCII letters when asked.
 * ApplySubstitution walks the text with FindFrom, which tests the first byte before MatchesAt
 * compares the whole pattern. MayMatch is the cheaper test: one scan for a byte that could begin a
 * match.
 */
#include "shaping/substitution.h"

#include <string_view>

namespace velora::shaping {
namespace {

constexpr char FoldAsciiCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

constexpr char OtherAsciiCase(char c) {
  if (c >= 'A' && c <= 'Z') return char(c + 32);
  if (c >= 'a' && c <= 'z') return char(c - 32);
  return c;
}

bool MatchesAt(std::string_view text, std::size_t at, std::string_view pattern, bool ignoreCase) {
  if (at + pattern.size() > text.size()) return false;
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    char a = text[at + k], b = pattern[k];
    if (ignoreCase ? FoldAsciiCase(a) != FoldAsciiCase(b) : a != b) return false;
  }
  return true;
}

std::size_t FindFrom(std::string_view text, std::size_t from, std::string_view pattern,
                     bool ignoreCase) {
  // The pattern must hold at least one byte, because its first byte is read here.
  const char first = pattern[0];
  const char firstOtherCase = ignoreCase ? OtherAsciiCase(first) : first;
  for (std::size_t i = from; i + pattern.size() <= text.size(); ++i) {
    if ((text[i] == first || text[i] == firstOtherCase) && MatchesAt(text, i, pattern, ignoreCase))
      return i;
  }
  return std::string_view::npos;
}

}  // namespace

bool MayMatch(std::string_view text, const FirstByteSet& firstBytes) {
  for (char c : text)
    if (firstBytes[static_cast<uint8_t>(c)]) return true;
  return false;
}

void ApplySubstitution(std::string& text, const Substitution& substitution) {
  const std::string_view pattern = substitution.pattern.view();
  const std::string_view replacement = substitution.replacement.view();
  std::size_t found = FindFrom(text, 0, pattern, substitution.ignoreCase);
  // Without a match the text stays as it is and no copy is built.
  if (found == std::string_view::npos) return;
  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;
  while (found != std::string_view::npos) {
    result.append(text, copied, found - copied);
    result.append(replacement);
    // The search resumes in the source text, past the matched bytes, so a replacement is never
    // searched again: "aa" to "a" turns "aaaa" into "aa".
    copied = found + pattern.size();
    found = FindFrom(text, copied, pattern, substitution.ignoreCase);
  }
  result.append(text, copied, std::string::npos);
  text = std::move(result);
}

}  // namespace velora::shaping
