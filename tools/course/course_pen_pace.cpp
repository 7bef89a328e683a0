/*
 * Fits a glyph's pen path into a time window by trying different spacings between stops, where
 * each point costs one tick.
 */
#include "tools/course/course_pen_pace.h"

namespace velora::tools {

PenPace PenPaceAt(double points) {
  // In whole points the window is 116 to 172 here, and 26 to 38 for the smaller sizes.
  if (points >= 96) return {0.015625, 1.8, 2.7};
  return {0.03125, 0.8, 1.2};
}

std::vector<PenPoint> PacedPenPath(const InkMask& ink, int halfSide, const PenPace& pace,
                                   bool isMark) {
  auto seconds = [&](const std::vector<PenPoint>& path) {
    return double(path.size()) * pace.tickSeconds;
  };
  std::vector<PenPoint> path = PenPath(ink, halfSide, halfSide);
  if (isMark || path.empty() || seconds(path) >= pace.fewestSeconds) return path;
  // Closer stops take longer; halve the range of spacings until the time fits.
  double close = 1, far = halfSide;
  std::vector<PenPoint> slowest = PenPath(ink, halfSide, close);
  if (seconds(slowest) <= pace.mostSeconds) return slowest;
  // Spacing close is too slow and far too quick throughout. With h 6 the first try is 3.5, then
  // 2.25 if that was too quick. When no try fits, the sixth path is returned.
  for (int round = 0; round < 6; ++round) {
    const double spacing = (close + far) / 2;
    path = PenPath(ink, halfSide, spacing);
    if (seconds(path) < pace.fewestSeconds) far = spacing;
    else if (seconds(path) > pace.mostSeconds) close = spacing;
    else return path;
  }
  return path;
}

}  // namespace velora::tools
