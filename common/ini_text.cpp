#include "common/ini_text.h"

#include <optional>
#include <utility>
#include <vector>

#include "common/path_helpers.h"

namespace velora {
namespace {

// One line of an INI text without its line break.
struct Line {
  size_t begin = 0;
  size_t end = 0;   // before "\r\n", "\n" or a lone "\r"
  size_t next = 0;  // start of the following line
};

// Lines end in CR LF, LF or a lone CR, as text files of each kind do.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  size_t position = 0;
  while (position < text.size()) {
    size_t end = text.find_first_of("\r\n", position);
    if (end == std::string_view::npos) end = text.size();
    size_t next = end;
    if (next < text.size() && text[next] == '\r') ++next;
    if (next < text.size() && text[next] == '\n') ++next;
    lines.push_back({position, end, next});
    position = next;
  }
  return lines;
}

// The line break a new line gets: the file's own kind (CR LF when it has any,
// then LF, then a lone CR), LF for a file without line breaks.
std::string_view LineBreakOf(std::string_view text) {
  if (text.find("\r\n") != std::string_view::npos) return "\r\n";
  if (text.find('\n') != std::string_view::npos) return "\n";
  if (text.find('\r') != std::string_view::npos) return "\r";
  return "\n";
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = TrimBlanks(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimBlanks(line.substr(1, close - 1));
}

// Key and raw value of a "key=value" line.
std::optional<std::pair<std::string_view, std::string_view>> EntryOf(std::string_view line) {
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return std::pair{TrimBlanks(line.substr(0, equals)), TrimBlanks(line.substr(equals + 1))};
}

// Lines [first, last) of the section's body, or nullopt when it is missing.
struct SectionRange {
  size_t header = 0;
  size_t first = 0;
  size_t last = 0;
};

std::optional<SectionRange> FindSection(std::string_view text, const std::vector<Line>& lines,
                                        std::string_view section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    auto name = SectionOf(text.substr(lines[i].begin, lines[i].end - lines[i].begin));
    if (!name || !EqualsIgnoringCase(*name, TrimBlanks(section))) continue;
    size_t last = i + 1;
    while (last < lines.size() &&
           !SectionOf(text.substr(lines[last].begin, lines[last].end - lines[last].begin)))
      ++last;
    return SectionRange{i, i + 1, last};
  }
  return std::nullopt;
}

std::optional<size_t> FindKey(std::string_view text, const std::vector<Line>& lines,
                              const SectionRange& range, std::string_view key) {
  for (size_t i = range.first; i < range.last; ++i) {
    std::string_view line = text.substr(lines[i].begin, lines[i].end - lines[i].begin);
    if (TrimBlanks(line).starts_with(';')) continue;
    auto entry = EntryOf(line);
    if (entry && EqualsIgnoringCase(entry->first, TrimBlanks(key))) return i;
  }
  return std::nullopt;
}

}  // namespace

std::string IniTextValue(std::string_view text, std::string_view section, std::string_view key) {
  auto lines = SplitLines(text);
  auto range = FindSection(text, lines, section);
  if (!range) return "";
  auto index = FindKey(text, lines, *range, key);
  if (!index) return "";
  const Line& line = lines[*index];
  std::string_view value = EntryOf(text.substr(line.begin, line.end - line.begin))->second;
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  value = value.substr(0, kIniValueMaxLength);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  return std::string(value);
}

std::vector<std::string> IniTextKeys(std::string_view text, std::string_view section) {
  auto lines = SplitLines(text);
  auto range = FindSection(text, lines, section);
  std::vector<std::string> keys;
  if (!range) return keys;
  for (size_t i = range->first; i < range->last; ++i) {
    std::string_view line = text.substr(lines[i].begin, lines[i].end - lines[i].begin);
    if (TrimBlanks(line).starts_with(';')) continue;
    auto entry = EntryOf(line);
    if (!entry || entry->first.empty()) continue;
    if (!ContainsIgnoringCase(keys, entry->first)) keys.emplace_back(entry->first);
  }
  return keys;
}

std::string IniTextWithValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
  const std::string entry = std::string(TrimBlanks(key)) + "=" + std::string(value);
  const std::string_view newline = LineBreakOf(text);
  auto lines = SplitLines(text);
  auto range = FindSection(text, lines, section);
  std::string result;
  if (!range) {
    result = text;
    if (!result.empty() && result.back() != '\n' && result.back() != '\r') result += newline;
    result += "[" + std::string(TrimBlanks(section)) + "]" + std::string(newline) + entry +
              std::string(newline);
    return result;
  }
  if (auto index = FindKey(text, lines, *range, key)) {
    const Line& line = lines[*index];
    return std::string(text.substr(0, line.begin)) + entry + std::string(text.substr(line.end));
  }
  // After the section's last non-blank line.
  size_t after = range->header;
  for (size_t i = range->first; i < range->last; ++i)
    if (!TrimBlanks(text.substr(lines[i].begin, lines[i].end - lines[i].begin)).empty()) after = i;
  const Line& line = lines[after];
  result = std::string(text.substr(0, line.end));
  if (line.next == line.end) result += newline;  // the last line had no line break
  else result += text.substr(line.end, line.next - line.end);
  return result + entry + std::string(newline) + std::string(text.substr(line.next));
}

}  // namespace velora
