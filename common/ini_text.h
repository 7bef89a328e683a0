#pragma once
// INI text with the private-profile behaviour the courseware relies on:
// section and key names match without regard to case, the first match wins,
// blanks around names and values are ignored, a value is at most 255
// characters. Works on the file's bytes; the file access is in ini_file.h.
#include <string>
#include <string_view>
#include <vector>

namespace velora {

inline constexpr std::size_t kIniValueMaxLength = 255;

// The value of key in section, "" when either is missing; cut to 255
// characters, trailing spaces removed, one pair of enclosing quotes dropped.
std::string IniTextValue(std::string_view text, std::string_view section, std::string_view key);

// The names of the keys in section, each once (as first written), in order.
std::vector<std::string> IniTextKeys(std::string_view text, std::string_view section);

// The text with key in section set to value: an existing key line is replaced
// in place (the first one), otherwise the key is added at the end of the
// section, or a new section is appended. Every other line stays as it was.
std::string IniTextWithValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);

}  // namespace velora
