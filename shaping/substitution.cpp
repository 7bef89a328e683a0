#include "shaping/substitution.h"

#include <string_view>

namespace velora::shaping {
namespace {

constexpr char FoldAsciiCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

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
  for (std::size_t i = from; i + pattern.size() <= text.size(); ++i)
    if (MatchesAt(text, i, pattern, ignoreCase)) return i;
  return std::string_view::npos;
}

}  // namespace

void ApplySubstitution(std::string& text, const Substitution& substitution) {
  const std::string_view pattern = substitution.pattern.view();
  const std::string_view replacement = substitution.replacement.view();
  std::size_t found = FindFrom(text, 0, pattern, substitution.ignoreCase);
  if (found == std::string_view::npos) return;
  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;
  while (found != std::string_view::npos) {
    result.append(text, copied, found - copied);
    result.append(replacement);
    copied = found + pattern.size();
    found = FindFrom(text, copied, pattern, substitution.ignoreCase);
  }
  result.append(text, copied, std::string::npos);
  text = std::move(result);
}

}  // namespace velora::shaping
