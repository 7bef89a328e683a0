#pragma once
// Replace-all over byte strings, as the shaping substitutions use it.
#include <string>

#include "shaping/glyph_tables.h"

namespace velora::shaping {

// Replaces every non-overlapping occurrence of the pattern, scanning left to
// right and resuming after each replacement.
void ApplySubstitution(std::string& text, const Substitution& substitution);

}  // namespace velora::shaping
