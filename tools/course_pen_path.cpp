#include "tools/course_pen_path.h"

#include <algorithm>

namespace velora::tools {
namespace {

struct Part {
  std::vector<PenPoint> pixels;
  int left = 0;
  int right = 0;
};

// Parts of the ink that touch (8-neighbours).
std::vector<Part> PartsOf(const InkMask& ink) {
  std::vector<int> seen(ink.lit.size(), 0);
  std::vector<Part> parts;
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < ink.width; ++x) {
      if (!ink.at(x, y) || seen[size_t(y) * ink.width + x]) continue;
      Part part{{}, x, x};
      std::vector<PenPoint> stack{{x, y}};
      seen[size_t(y) * ink.width + x] = 1;
      while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        part.pixels.push_back({px, py});
        part.left = std::min(part.left, px);
        part.right = std::max(part.right, px);
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= ink.width || ny >= ink.height) continue;
            int& mark = seen[size_t(ny) * ink.width + nx];
            if (!mark && ink.at(nx, ny)) {
              mark = 1;
              stack.push_back({nx, ny});
            }
          }
      }
      parts.push_back(std::move(part));
    }
  return parts;
}

// Large parts first, then the small ones (dots, marks); each group right to left.
void OrderForWriting(std::vector<Part>& parts) {
  size_t largest = 0;
  for (const Part& part : parts) largest = std::max(largest, part.pixels.size());
  auto isLarge = [largest](const Part& part) { return part.pixels.size() * 4 >= largest; };
  std::stable_sort(parts.begin(), parts.end(), [&](const Part& a, const Part& b) {
    if (isLarge(a) != isLarge(b)) return isLarge(a);
    return a.right > b.right;
  });
}

// Rows from top to bottom where the part has ink in the columns [x0, x1],
// as runs; runs closer than gap rows are taken as one.
std::vector<std::pair<int, int>> RowRuns(const std::vector<PenPoint>& pixels, int x0, int x1,
                                         int gap) {
  std::vector<int> rows;
  for (auto [x, y] : pixels)
    if (x >= x0 && x <= x1) rows.push_back(y);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<std::pair<int, int>> runs;
  for (int y : rows) {
    if (!runs.empty() && y - runs.back().second <= gap)
      runs.back().second = y;
    else
      runs.push_back({y, y});
  }
  return runs;
}

// Points down (or up) one run; step h - 1 keeps every row of the run under
// two consecutive squares, and the end points are doubled for the same reason.
void SweepRun(std::pair<int, int> run, int x, int halfSide, bool down,
              std::vector<PenPoint>& path) {
  const int step = std::max(1, halfSide - 1);
  std::vector<int> ys;
  for (int y = run.first; y < run.second; y += step) ys.push_back(y);
  ys.push_back(run.second);
  if (!down) std::reverse(ys.begin(), ys.end());
  path.push_back({x, ys.front()});
  for (int y : ys) path.push_back({x, y});
  path.push_back({x, ys.back()});
}

}  // namespace

std::vector<PenPoint> PenPath(const InkMask& ink, int halfSide) {
  std::vector<Part> parts = PartsOf(ink);
  OrderForWriting(parts);
  std::vector<PenPoint> path;
  bool down = true;
  for (const Part& part : parts) {
    for (int x = part.right;; x -= halfSide) {
      // The square at x spans the columns x - h to x + h - 1.
      auto runs = RowRuns(part.pixels, x - halfSide, x + halfSide - 1, 2 * halfSide);
      if (!down) std::reverse(runs.begin(), runs.end());
      for (auto run : runs) SweepRun(run, std::max(0, x), halfSide, down, path);
      down = !down;
      if (x - halfSide <= part.left) break;
    }
  }
  if (!path.empty()) path.push_back(path.back());
  return path;
}

}  // namespace velora::tools
