#pragma once
// Replace-all over byte strings, as the shaping substitutions use it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "shaping/glyph_tables.h"

namespace velora::shaping {

// Replaces every non-overlapping occurrence of the pattern, scanning left to
// right and resuming after each replacement.
void ApplySubstitution(std::string& text, const Substitution& substitution);

// The bytes that can begin a match of any of the passes, so that one scan
// tells whether a text needs the passes at all.
using FirstByteSet = std::array<bool, 256>;

template <std::size_t N>
constexpr FirstByteSet FirstBytesOf(const std::array<Substitution, N>& passes) {
  FirstByteSet set{};
  for (const Substitution& pass : passes) {
    const auto first = static_cast<uint8_t>(pass.pattern.view()[0]);
    set[first] = true;
    if (pass.ignoreCase && ((first | 0x20) >= 'a' && (first | 0x20) <= 'z'))
      set[first ^ 0x20] = true;
  }
  return set;
}

bool MayMatch(std::string_view text, const FirstByteSet& firstBytes);

}  // namespace velora::shaping
