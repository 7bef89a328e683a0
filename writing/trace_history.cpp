/*
 * Keeps, in one INI file, how often and how recently each text was traced, and picks the texts to
 * practise from it. Nothing is held between calls: each change reads the whole file, edits the
 * text in memory and writes it back. ReadTraceHistory and CountTrace both go through SoundText, so
 * even a read may move a damaged file away and start a new one. The flag this leaves in the file
 * stays until ForgetSetAside clears it.
 */
#include "writing/trace_history.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "common/ini_text.h"
#include "common/path_helpers.h"

namespace velora::writing {
namespace {

constexpr char kTimes[] = "Times";
constexpr char kLast[] = "Last";
constexpr char kOrder[] = "Order";

// Every line blank, a comment, a section or a key: an INI text.
bool IsIniText(std::string_view text) {
  // Unsigned, so bytes from 0x80 up, as in UTF-8 text, are not taken for control characters.
  for (unsigned char c : text)
    if (c < 0x20 && c != '\n' && c != '\r' && c != '\t') return false;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view bare = TrimBlanks(text.substr(at, end - at));
    at = end + 1;
    if (bare.empty() || bare.front() == ';') continue;
    // A section must close its bracket and a key needs a name before its '=': "[Times", "abc" and
    // "=3" each make the whole text damaged.
    if (bare.front() == '[' ? bare.back() != ']'
                            : bare.find('=') == std::string_view::npos || bare.front() == '=')
      return false;
  }
  return true;
}

// Undoes the hex form of a key, two digits a byte: "4142" gives "AB". An odd length or any other
// character refuses the key.
std::optional<std::string> TextOfKey(std::string_view key) {
  if (key.size() % 2) return std::nullopt;
  std::string text;
  for (size_t i = 0; i < key.size(); i += 2) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(key.data() + i, key.data() + i + 2, value, 16);
    // The end is checked too, because from_chars stops quietly after the 4 in "4G".
    if (error != std::errc() || end != key.data() + i + 2) return std::nullopt;
    text.push_back(char(value));
  }
  return text;
}

// Anything but a whole number from 0 up, including an empty or overflowing value, counts as 0, so
// one bad entry does not spoil the rest.
long long Number(std::string_view value) {
  long long number = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  return error == std::errc() && end == value.data() + value.size() && number >= 0 ? number : 0;
}

// The file's text, a damaged file set aside first ("" when there is none).
std::string SoundText(platform::FileSystem& files, const std::string& progressFile) {
  const auto text = files.readAll(progressFile);
  if (!text) return "";
  if (IsIniText(*text)) return *text;
  // Clears the way for the rename; only the latest damaged file is kept.
  files.remove(progressFile + ".damaged");
  files.rename(progressFile, progressFile + ".damaged");
  const std::string fresh = IniTextWithValue("", kOrder, "SetAside", "1");
  files.writeAll(progressFile, fresh);
  return fresh;
}

// The keys of the [Best] and [Times] sections, in the file's order.
std::vector<std::string> TextKeys(std::string_view text) {
  std::vector<std::string> keys;
  bool inside = false;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = TrimBlanks(text.substr(at, end - at));
    at = end + 1;
    if (line.starts_with('[')) {
      // SoundText has made sure that the line ends in ']', so two characters less leaves the bare
      // name.
      const std::string name = LowerCase(TrimBlanks(line.substr(1, line.size() - 2)));
      inside = name == "best" || name == "times";
      continue;
    }
    const size_t equals = line.find('=');
    if (!inside || equals == std::string_view::npos) continue;
    std::string key(TrimBlanks(line.substr(0, equals)));
    // One case for all, so "d8a8" in one section and "D8A8" in the other are listed once. A
    // comment line with '=' also lands here, but TextOfKey refuses its ';'.
    for (char& c : key) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  return keys;
}

}  // namespace

TraceHistory ReadTraceHistory(platform::FileSystem& files, const std::string& progressFile) {
  const std::string text = SoundText(files, progressFile);
  TraceHistory history;
  history.setAside = IniTextValue(text, kOrder, "SetAside") == "1";
  for (const std::string& key : TextKeys(text)) {
    auto traced = TextOfKey(key);
    if (!traced) continue;
    // The count is capped at a million before it is narrowed to int.
    TracedText entry{*traced, ParseTraceScore(IniTextValue(text, "Best", key)),
                     int(std::min<long long>(Number(IniTextValue(text, kTimes, key)), 1000000)),
                     Number(IniTextValue(text, kLast, key))};
    // A key with neither a readable score nor a count says nothing about practice and is left out.
    if (entry.best || entry.times > 0) history.texts.push_back(std::move(entry));
  }
  return history;
}

bool CountTrace(platform::FileSystem& files, const std::string& progressFile,
                const std::string& text) {
  std::string ini = SoundText(files, progressFile);
  const std::string key = TraceTextKey(text);
  // "Next" is a running number that stands in for a clock. If it was 7, it becomes 8 and this
  // text's "Last" becomes 8, so a higher "Last" means traced more recently, whatever the system
  // time.
  const long long next = Number(IniTextValue(ini, kOrder, "Next")) + 1;
  ini = IniTextWithValue(ini, kOrder, "Next", std::to_string(next));
  ini = IniTextWithValue(ini, kTimes, key,
                         std::to_string(Number(IniTextValue(ini, kTimes, key)) + 1));
  ini = IniTextWithValue(ini, kLast, key, std::to_string(next));
  if (const size_t slash = progressFile.rfind('\\'); slash != std::string::npos)
    files.createFolder(progressFile.substr(0, slash));
  return files.writeAll(progressFile, ini);
}

void ForgetSetAside(platform::FileSystem& files, const std::string& progressFile) {
  // Read directly rather than through SoundText, so clearing the flag never sets a file aside or
  // creates one.
  const auto text = files.readAll(progressFile);
  if (text && IniTextValue(*text, kOrder, "SetAside") == "1")
    files.writeAll(progressFile, IniTextWithValue(*text, kOrder, "SetAside", "0"));
}

// Weakest first: the lowest share of the best score, then the one traced longest ago. With 2 of 4
// last at 9, 4 of 8 last at 3 and a text without a score, the unscored one leads with share 0,
// then the one at 3, then the one at 9. Full ties keep the file's order, and a count above the
// number of texts returns them all.
std::vector<TracedText> TextsToPractise(const TraceHistory& history, size_t count) {
  std::vector<TracedText> texts = history.texts;
  auto share = [](const TracedText& t) {
    return t.best ? double(t.best->right) / t.best->total : 0.0;
  };
  std::stable_sort(texts.begin(), texts.end(), [&](const TracedText& a, const TracedText& b) {
    return share(a) != share(b) ? share(a) < share(b) : a.last < b.last;
  });
  if (texts.size() > count) texts.resize(count);
  return texts;
}

}  // namespace velora::writing
