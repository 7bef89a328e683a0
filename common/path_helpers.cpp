/*
 * Cuts, compares and converts path, URL and settings text without touching the disk. The functions
 * keep no state, and both case-insensitive comparisons rest on LowerCase, which changes ASCII
 * letters alone. TrimBlanks and TrimWhitespace return views into the caller's text, which must
 * outlive them; the functions that return std::string give an independent copy.
 */
#include "common/path_helpers.h"

#include <algorithm>
#include <cctype>

namespace velora {

std::string FileNameOf(std::string_view path) {
  size_t slash = path.rfind('/');
  if (slash != std::string_view::npos) return std::string(path.substr(slash + 1));
  size_t backslash = path.rfind('\\');
  if (backslash != std::string_view::npos) return std::string(path.substr(backslash + 1));
  return "";
}

std::string LeafName(std::string_view path) {
  size_t separator = path.find_last_of("/\\");
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string CollapseSeparators(std::string_view path) {
  std::string_view leadingPair;
  // The leading pair is set aside before the replacements, or \\srv would come out as \srv and no
  // longer name a network path.
  if (path.starts_with("\\\\") || path.starts_with("//")) {
    leadingPair = path.substr(0, 2);
    path.remove_prefix(2);
  }
  std::string collapsed = ReplaceAll(ReplaceAll(path, "//", "/"), "\\\\", "\\");
  return std::string(leadingPair) + collapsed;
}

std::string FilledIn(std::string format, std::initializer_list<std::string> values) {
  int number = 1;
  // A value whose mark is missing from format is skipped but still uses up its number, so the next
  // value keeps its own mark.
  for (const std::string& value : values) {
    const std::string mark = "%" + std::to_string(number++);
    if (size_t at = format.find(mark); at != std::string::npos)
      format.replace(at, mark.size(), value);
  }
  return format;
}

std::string TrimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string_view TrimBlanks(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view TrimWhitespace(std::string_view text) {
  // std::isspace is undefined for most negative values, which a plain char above 0x7F can be,
  // hence the cast.
  auto white = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && white(text.front())) text.remove_prefix(1);
  while (!text.empty() && white(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
  const std::string_view digits =
      !text.empty() && (text[0] == '+' || text[0] == '-') ? text.substr(1) : text;
  // Ten digits are enough for every 32-bit value, and even 9999999999 fits the int64_t below, so
  // the sum cannot overflow before the range check. IsDigits refuses an empty rest, so a lone sign
  // gives no number and text[0] is later read only when it exists.
  if (digits.size() > 10 || !IsDigits(digits)) return std::nullopt;
  int64_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  if (text[0] == '-') value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty from would be found at the same position again and again, and the loop below would
  // not end.
  if (from.empty()) return std::string(text);
  std::string result;
  size_t position = 0;
  // The search resumes behind the match in text, so inserted text is not searched again:
  // CollapseSeparators turns a run of three into two.
  for (size_t found; (found = text.find(from, position)) != std::string_view::npos;
       position = found + from.size()) {
    result.append(text.substr(position, found - position));
    result.append(to);
  }
  result.append(text.substr(position));
  return result;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && LowerCase(a) == LowerCase(b);
}

bool ContainsIgnoringCase(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(),
                     [name](const std::string& known) { return EqualsIgnoringCase(known, name); });
}

bool IsLocalContentRoot(std::string_view root) {
  return root.size() >= 3 && root.substr(1, 2) == ":\\";
}

bool IsUrl(std::string_view text) {
  const size_t colon = text.find("://");
  if (colon == std::string_view::npos || colon < 2) return false;
  for (size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
      return false;
  }
  return true;
}

}  // namespace velora
