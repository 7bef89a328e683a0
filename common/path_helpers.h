#pragma once
// Small helpers on Windows path, URL and text strings, shared by the windows.
#include <initializer_list>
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

// Every occurrence of from replaced by to, left to right.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The first "%1", "%2", ... of format replaced by the values in order (a
// language file's text with its blanks filled in).
std::string FilledIn(std::string format, std::initializer_list<std::string> values);

// Without leading and trailing spaces (only " ", as the classic Trim).
std::string TrimSpaces(std::string_view text);

// ASCII letters lower-cased; other bytes unchanged.
std::string LowerCase(std::string_view text);

// Case-insensitive (ASCII) equality.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Whether names holds name, compared case-insensitively (ASCII).
bool ContainsIgnoringCase(const std::vector<std::string>& names, std::string_view name);

}  // namespace velora
