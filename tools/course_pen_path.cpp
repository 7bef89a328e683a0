#include "tools/course_pen_path.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace velora::tools {
namespace {

struct Part {
  std::vector<PenPoint> pixels;
  int left = 0;
  int right = 0;
};

// A part's own pixels in a bitmap of its bounding box (with a blank border).
class PartBitmap {
 public:
  explicit PartBitmap(const std::vector<PenPoint>& pixels) {
    left_ = top_ = 1 << 30;
    int right = -1, bottom = -1;
    for (auto [x, y] : pixels) {
      left_ = std::min(left_, x - 1);
      top_ = std::min(top_, y - 1);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
    width_ = right - left_ + 1;
    height_ = bottom - top_ + 1;
    bits_.assign(size_t(width_) * height_, 0);
    for (auto [x, y] : pixels) set(x, y, 1);
  }
  uint8_t at(int x, int y) const {
    x -= left_, y -= top_;
    return (x < 0 || y < 0 || x >= width_ || y >= height_) ? 0 : bits_[size_t(y) * width_ + x];
  }
  void set(int x, int y, uint8_t value) { bits_[size_t(y - top_) * width_ + (x - left_)] = value; }
  std::vector<PenPoint> lit() const {
    std::vector<PenPoint> pixels;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (bits_[size_t(y) * width_ + x]) pixels.push_back({x + left_, y + top_});
    return pixels;
  }

 private:
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::vector<uint8_t> bits_;
};

constexpr int kRing[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// The centre lines of a part (Zhang-Suen thinning).
std::vector<PenPoint> CentreLines(const std::vector<PenPoint>& pixels) {
  PartBitmap bitmap(pixels);
  for (bool changed = true; changed;) {
    changed = false;
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<PenPoint> drop;
      for (auto [x, y] : bitmap.lit()) {
        int p[8], count = 0, rises = 0;
        for (int k = 0; k < 8; ++k) count += p[k] = bitmap.at(x + kRing[k][0], y + kRing[k][1]);
        for (int k = 0; k < 8; ++k) rises += !p[k] && p[(k + 1) % 8];
        const bool side = pass == 0 ? !(p[0] && p[2] && p[4]) && !(p[2] && p[4] && p[6])
                                    : !(p[0] && p[2] && p[6]) && !(p[0] && p[4] && p[6]);
        if (count >= 2 && count <= 6 && rises == 1 && side) drop.push_back({x, y});
      }
      for (auto [x, y] : drop) bitmap.set(x, y, 0);
      changed = changed || !drop.empty();
    }
  }
  return bitmap.lit();
}

// The centre lines as pen strokes: from the top right, each stroke
// follows its line as straight as it can; the next starts where the pen is
// nearest.
std::vector<std::vector<PenPoint>> TraceLines(const std::vector<PenPoint>& line) {
  std::set<PenPoint> left(line.begin(), line.end());
  auto neighbours = [&](PenPoint p) {
    std::vector<PenPoint> found;
    for (auto [dx, dy] : kRing)
      if (left.count({p.first + dx, p.second + dy})) found.push_back({p.first + dx, p.second + dy});
    return found;
  };
  // Arabic letters set off at the top right: the pixel furthest that way,
  // where a line end a little short of it (a stroke's tip) goes first.
  auto start = [&]() {
    auto score = [&](PenPoint p) { return p.first - p.second + (neighbours(p).size() <= 1 ? 10 : 0); };
    return *std::max_element(left.begin(), left.end(),
                             [&](PenPoint a, PenPoint b) { return score(a) < score(b); });
  };
  std::vector<std::vector<PenPoint>> strokes;
  PenPoint at = start();
  while (!left.empty()) {
    std::vector<PenPoint> stroke{at};
    left.erase(at);
    int dx = -1, dy = 0;  // a pen sets off leftward
    for (;;) {
      const auto next = neighbours(at);
      if (next.empty()) break;
      // Straight on where possible: the step closest to the last direction.
      const PenPoint step = *std::max_element(next.begin(), next.end(), [&](PenPoint a, PenPoint b) {
        return (a.first - at.first) * dx + (a.second - at.second) * dy <
               (b.first - at.first) * dx + (b.second - at.second) * dy;
      });
      dx = step.first - at.first;
      dy = step.second - at.second;
      at = step;
      left.erase(at);
      stroke.push_back(at);
    }
    strokes.push_back(std::move(stroke));
    if (left.empty()) break;
    at = *std::min_element(left.begin(), left.end(), [&](PenPoint a, PenPoint b) {
      auto distance = [&](PenPoint p) {
        return (p.first - at.first) * (p.first - at.first) + (p.second - at.second) * (p.second - at.second);
      };
      return distance(a) < distance(b);
    });
  }
  return strokes;
}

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


// The sweep: the pixels in vertical strips h apart, right to left, down one
// strip and up the next.
void Sweep(const std::vector<PenPoint>& pixels, int halfSide, std::vector<PenPoint>& path) {
  if (pixels.empty()) return;
  int left = pixels.front().first, right = left;
  for (auto [x, y] : pixels) left = std::min(left, x), right = std::max(right, x);
  bool down = true;
  for (int x = right;; x -= halfSide) {
    // The square at x spans the columns x - h to x + h - 1.
    auto runs = RowRuns(pixels, x - halfSide, x + halfSide - 1, 2 * halfSide);
    if (!down) std::reverse(runs.begin(), runs.end());
    for (auto run : runs) SweepRun(run, std::max(0, x), halfSide, down, path);
    down = !down;
    if (x - halfSide <= left) break;
  }
}

// How far each pixel of a part lies inside it: 1 at its edge, counted in
// steps to the nearest pixel outside (8 neighbours).
PartBitmap DepthOf(const std::vector<PenPoint>& pixels) {
  const PartBitmap ink(pixels);
  PartBitmap depth(pixels);
  for (auto [x, y] : pixels) depth.set(x, y, 0);
  std::vector<PenPoint> layer;
  for (auto [x, y] : pixels)
    for (auto [dx, dy] : kRing)
      if (!ink.at(x + dx, y + dy)) {
        depth.set(x, y, 1);
        layer.push_back({x, y});
        break;
      }
  for (uint8_t level = 2; !layer.empty() && level < 255; ++level) {
    std::vector<PenPoint> next;
    for (auto [x, y] : layer)
      for (auto [dx, dy] : kRing)
        if (ink.at(x + dx, y + dy) && depth.at(x + dx, y + dy) == 0) {
          depth.set(x + dx, y + dy, level);
          next.push_back({x + dx, y + dy});
        }
    layer = std::move(next);
  }
  return depth;
}

// Thinning shortens a stroke by its half width at each end: the line goes
// on to the tips (a lone point, such as a dot's, reaches out sideways).
std::vector<PenPoint> WithTips(const std::vector<PenPoint>& centre, const PartBitmap& depth) {
  auto inside = [&](PenPoint p) { return depth.at(p.first, p.second) > 0; };
  auto tip = [&](PenPoint end, PenPoint before) {
    double dx = end.first - before.first, dy = end.second - before.second;
    const double length = std::hypot(dx, dy);
    if (length == 0) dx = 1, dy = 0; else dx /= length, dy /= length;
    std::vector<PenPoint> extension;
    for (int k = 1;; ++k) {
      const PenPoint p{end.first + int(std::lround(dx * k)), end.second + int(std::lround(dy * k))};
      if (!inside(p)) break;
      extension.push_back(p);
    }
    return extension;
  };
  std::vector<PenPoint> stroke = tip(centre.front(), centre[std::min<size_t>(3, centre.size() - 1)]);
  std::reverse(stroke.begin(), stroke.end());
  stroke.insert(stroke.end(), centre.begin(), centre.end());
  const PenPoint last = centre.back();
  PenPoint before = centre[centre.size() > 3 ? centre.size() - 4 : 0];
  if (centre.size() == 1) before = {last.first + 1, last.second};
  for (PenPoint p : tip(last, before)) stroke.push_back(p);
  return stroke;
}

// Pen points along a stroke's centre line, h - 1 pixels apart; where the
// stroke is wider than the pen, each step crosses it from side to side (and
// back at the next), as a broad pen would. The ends of the stroke and of each
// crossing are doubled.
void FollowStroke(const std::vector<PenPoint>& centre, const PartBitmap& depth, int halfSide,
                  std::vector<PenPoint>& path) {
  const int step = std::max(1, halfSide - 1);
  auto inside = [&](PenPoint p) { return depth.at(p.first, p.second) > 0; };
  const std::vector<PenPoint> stroke = WithTips(centre, depth);
  path.push_back(stroke.front());
  bool across = true;
  for (size_t i = 0; i < stroke.size(); i += size_t(step)) {
    const PenPoint at = stroke[i];
    const int reach = depth.at(at.first, at.second) - halfSide;
    if (reach <= 0) {
      path.push_back(at);
      continue;
    }
    const PenPoint ahead = stroke[std::min(stroke.size() - 1, i + 2)];
    const PenPoint behind = stroke[i >= 2 ? i - 2 : 0];
    double tx = ahead.first - behind.first, ty = ahead.second - behind.second;
    const double length = std::hypot(tx, ty);
    if (length == 0) tx = 1, ty = 0; else tx /= length, ty /= length;
    std::vector<PenPoint> line;
    for (int offset = -reach; offset < reach + step; offset += step) {
      const int o = std::min(offset, reach);
      const PenPoint p{at.first + int(std::lround(-ty * o)), at.second + int(std::lround(tx * o))};
      if (inside(p)) line.push_back(p);
    }
    if (line.empty()) line.push_back(at);
    if (!across) std::reverse(line.begin(), line.end());
    across = !across;
    // Doubled ends: the stroke's edges lie under one point of each crossing.
    path.push_back(line.front());
    path.insert(path.end(), line.begin(), line.end());
    path.push_back(line.back());
  }
  path.push_back(stroke.back());
  path.push_back(stroke.back());
}

// The part's pixels that no two consecutive points of path[from..] both
// cover: the player could miss them.
std::vector<PenPoint> NotSurelyCovered(const std::vector<PenPoint>& pixels,
                                       const std::vector<PenPoint>& path, size_t from, int h) {
  PartBitmap covered(pixels);
  for (auto [x, y] : pixels) covered.set(x, y, 0);
  PartBitmap ink(pixels);
  for (size_t i = from; i + 1 < path.size(); ++i) {
    const auto [x1, y1] = path[i];
    const auto [x2, y2] = path[i + 1];
    for (int y = std::max(y1, y2) - h; y <= std::min(y1, y2) + h - 1; ++y)
      for (int x = std::max(x1, x2) - h; x <= std::min(x1, x2) + h - 1; ++x)
        if (ink.at(x, y)) covered.set(x, y, 1);
  }
  std::vector<PenPoint> missed;
  for (auto p : pixels)
    if (!covered.at(p.first, p.second)) missed.push_back(p);
  return missed;
}

}  // namespace

std::vector<PenPoint> PenPath(const InkMask& ink, int halfSide) {
  std::vector<Part> parts = PartsOf(ink);
  OrderForWriting(parts);
  std::vector<PenPoint> path;
  for (const Part& part : parts) {
    const size_t from = path.size();
    const PartBitmap depth = DepthOf(part.pixels);
    for (const auto& stroke : TraceLines(CentreLines(part.pixels)))
      FollowStroke(stroke, depth, halfSide, path);
    // Where a stroke is wider than the pen, the edges left over are swept.
    Sweep(NotSurelyCovered(part.pixels, path, from, halfSide), halfSide, path);
  }
  if (!path.empty()) path.push_back(path.back());
  return path;
}


std::vector<HandPart> HandStrokes(const InkMask& ink) {
  std::vector<Part> parts = PartsOf(ink);
  OrderForWriting(parts);
  size_t largest = 0;
  for (const Part& part : parts) largest = std::max(largest, part.pixels.size());
  std::vector<HandPart> hand;
  for (const Part& part : parts) {
    const PartBitmap depth = DepthOf(part.pixels);
    int deepest = 1;
    for (auto [x, y] : part.pixels) deepest = std::max<int>(deepest, depth.at(x, y));
    std::vector<std::vector<PenPoint>> lines = TraceLines(CentreLines(part.pixels));
    // Thinning can wear a tiny part away: its deepest pixel stands for it.
    if (lines.empty())
      lines.push_back({*std::max_element(part.pixels.begin(), part.pixels.end(), [&](PenPoint a, PenPoint b) {
        return depth.at(a.first, a.second) < depth.at(b.first, b.second);
      })});
    // Short side lines are the thinning's spurs at the corners of wide
    // strokes, not strokes of their own; a part made of them only (a dot)
    // keeps its longest.
    const auto longest = std::max_element(lines.begin(), lines.end(),
                                          [](const auto& a, const auto& b) { return a.size() < b.size(); });
    std::vector<std::vector<PenPoint>> kept;
    for (auto& line : lines) {
      if (line.size() < 2 * size_t(deepest) && &line != &*longest) continue;
      // A line that sets off where the last one ended goes on with it.
      if (!kept.empty() && std::max(std::abs(kept.back().back().first - line.front().first),
                                    std::abs(kept.back().back().second - line.front().second)) <= 2)
        kept.back().insert(kept.back().end(), line.begin(), line.end());
      else
        kept.push_back(std::move(line));
    }
    HandPart written{part.pixels.size() * 4 >= largest, part.pixels.size(), part.pixels.front().second,
                     part.pixels.front().second, deepest, {}};
    for (auto [x, y] : part.pixels) written.top = std::min(written.top, y), written.bottom = std::max(written.bottom, y);
    for (const auto& line : kept) {
      std::vector<int> depths;
      for (auto [x, y] : line) depths.push_back(depth.at(x, y));
      std::nth_element(depths.begin(), depths.begin() + long(depths.size() / 2), depths.end());
      written.strokes.push_back({WithTips(line, depth), std::max(1, 2 * depths[depths.size() / 2] - 1)});
    }
    hand.push_back(std::move(written));
  }
  return hand;
}

}  // namespace velora::tools
