#pragma once
// For tests: the bytes of a stroke file with the given pen points.
#include <string>
#include <utility>
#include <vector>

namespace velora::writing {

inline std::string StrokeFileBytes(const std::vector<std::pair<int, int>>& points) {
  std::string bytes = "Vek_Art";
  bytes += std::string(2, '\0');
  for (auto [x, y] : points) {
    bytes += '\x03';
    bytes += static_cast<char>(x & 0xFF);
    bytes += static_cast<char>(x >> 8);
    bytes += static_cast<char>(y & 0xFF);
    bytes += static_cast<char>(y >> 8);
  }
  bytes += std::string(2, '\0');
  return bytes;
}

}  // namespace velora::writing
