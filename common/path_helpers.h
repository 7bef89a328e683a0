#pragma once
// Small helpers on Windows path, URL and text strings, shared by the windows.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velora {

// Text after the last "/"; with no "/", after the last "\"; with neither, "".
std::string FileNameOf(std::string_view path);

// Text after the last "/" or "\" (alike); with neither, the path itself.
std::string LeafName(std::string_view path);

// Collapses doubled separators ("//" to "/", then "\\" to "\", one pass each,
// so a run of three becomes two) and keeps a leading "\\" or "//" pair.
std::string CollapseSeparators(std::string_view path);

// Whether the text begins with a URL scheme and "://" ("http://host/x"). A
// drive path ("D:\x") or a network path ("\\server\share") is no URL.
bool IsUrl(std::string_view text);

// Whether a content root is local: a drive path ("X:\..."). Anything else (a
// URL, a network path "\\server\share") is remote.
bool IsLocalContentRoot(std::string_view root);

// Every occurrence of from replaced by to, left to right.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The first "%1", "%2", ... of format replaced by the values in order (a
// language file's text with its blanks filled in).
std::string FilledIn(std::string format, std::initializer_list<std::string> values);

// Without leading and trailing spaces (only " ", as the classic Trim).
std::string TrimSpaces(std::string_view text);

// Without leading and trailing blanks: spaces, tabs and carriage returns (the
// blanks around the names and values of an INI line).
std::string_view TrimBlanks(std::string_view text);

// Without leading and trailing white space of every kind (" \t\n\v\f\r").
std::string_view TrimWhitespace(std::string_view text);

// At least one character, and only the ASCII digits 0 to 9.
bool IsDigits(std::string_view text);

// A whole number as the settings files write it: an optional sign, then at
// most ten digits; none when the text is anything else or outside 32 bits.
std::optional<int32_t> ParseWholeNumber(std::string_view text);

// ASCII letters lower-cased; other bytes unchanged.
std::string LowerCase(std::string_view text);

// Case-insensitive (ASCII) equality.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Whether names holds name, compared case-insensitively (ASCII).
bool ContainsIgnoringCase(const std::vector<std::string>& names, std::string_view name);

}  // namespace velora
