/*
 * Estimates a label's pixel size from byte counts and the font size alone. The text is split at
 * line ends, then either the longest line sets the width or the wrapped lines are counted against
 * a fixed width.
 */
#include "platform/label_metrics.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace velora::platform {

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  // Starts with one line, so empty text still has the height of a line.
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') lines.emplace_back();
    else if (c != '\r') lines.back() += c;
  }
  return lines;
}

// Lines a wrapping label shows for one line of text.
int WrappedLineCount(const std::string& line, size_t bytesPerLine) {
  std::istringstream words(line);
  int count = 1;
  size_t used = 0;
  for (std::string word; words >> word;) {
    size_t needed = used == 0 ? word.size() : used + 1 + word.size();
    if (needed <= bytesPerLine) {
      used = needed;
      continue;
    }
    if (used > 0) ++count;
    // A word too long for a line fills whole lines, its rest starts the next.
    size_t rest = word.size();
    // With 10 bytes per line, 25 bytes leave 15, then 5, adding two lines; exactly 10 bytes add
    // none.
    while (rest > bytesPerLine) {
      ++count;
      rest -= bytesPerLine;
    }
    used = rest;
  }
  return count;
}

}  // namespace

TextSize EstimateLabelSize(const std::string& text, const Font& font, int wrapWidthPx) {
  double byteWidth = font.size * 2.0 / 3.0;
  int lineHeight = static_cast<int>(std::ceil(font.size * 5.0 / 3.0));
  auto lines = SplitLines(text);
  if (wrapWidthPx <= 0) {
    size_t longest = 0;
    for (const auto& line : lines) longest = std::max(longest, line.size());
    return {static_cast<int>(std::ceil(longest * byteWidth)),
            lineHeight * static_cast<int>(lines.size())};
  }
  // At least one byte per line, or the loop that breaks long words would never end.
  size_t bytesPerLine = std::max<size_t>(1, static_cast<size_t>(wrapWidthPx / byteWidth));
  int count = 0;
  for (const auto& line : lines) count += WrappedLineCount(line, bytesPerLine);
  return {wrapWidthPx, lineHeight * count};
}

}  // namespace velora::platform
