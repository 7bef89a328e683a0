/*
 * Stores the best score of each text as a "RIGHT/TOTAL" value in an INI section and reads it back
 * strictly, so an entry that is no possible score counts as none. Keeping a score reads the stored
 * best first, compares the two by share, and writes only when the new one wins.
 */
#include "writing/trace_progress.h"

#include <charconv>

#include "platform/formats/ini_file.h"
#include "platform/host/host_files.h"

namespace velora::writing {
namespace {

constexpr char kSection[] = "Best";

// The whole text must be a number from 0 to 100000. "1/2/3" is refused because its second half,
// "2/3", does not end where the number does.
std::optional<int> Count(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 100000)
    return std::nullopt;
  return value;
}

// Cross-multiplied to avoid rounding: 3/4 beats 1/2 as 3*2 = 6 is more than 1*4 = 4, and 2/4 beats
// 1/2 by its larger count. Products such as 100000*100000 need long long.
bool Beats(TraceScore a, TraceScore b) {
  const long long left = 1LL * a.right * b.total, right = 1LL * b.right * a.total;
  return left != right ? left > right : a.right > b.right;
}

}  // namespace

std::string TraceTextKey(const std::string& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string key;
  // Taken as unsigned, since a byte above 0x7F could otherwise give a negative index.
  for (unsigned char c : text) key += {kDigits[c >> 4], kDigits[c & 15]};
  return key;
}

std::optional<std::string> TraceProgressFile(const platform::FileSystem& files) {
  return files.fromHost(platform::UserDataFolder() / "tracing.ini");
}

std::optional<TraceScore> BestTraceScore(const platform::FileSystem& files,
                                         const std::string& progressFile, const std::string& text) {
  return ParseTraceScore(platform::ReadIniValue(files, progressFile, kSection, TraceTextKey(text)));
}

std::optional<TraceScore> ParseTraceScore(std::string_view value) {
  const size_t slash = value.find('/');
  if (slash == std::string::npos) return std::nullopt;
  auto right = Count(value.substr(0, slash));
  auto total = Count(value.substr(slash + 1));
  if (!right || !total || *total == 0 || *right > *total) return std::nullopt;
  return TraceScore{*right, *total};
}

KeptTraceScore KeepTraceScore(platform::FileSystem& files, const std::string& progressFile,
                              const std::string& text, TraceScore score) {
  const auto best = BestTraceScore(files, progressFile, text);
  // An equal score needs no write; a broken entry reads as nullopt and gives way to any score.
  if (best && !Beats(score, *best)) return {best, true};
  // The user's data folder is made on first use (with drive C: in it).
  if (const size_t slash = progressFile.rfind('\\'); slash != std::string::npos)
    files.createFolder(progressFile.substr(0, slash));
  if (!platform::WriteIniValue(files, progressFile, kSection, TraceTextKey(text),
                               std::to_string(score.right) + "/" + std::to_string(score.total)))
    return {best, false};
  return {score, true};
}

}  // namespace velora::writing
