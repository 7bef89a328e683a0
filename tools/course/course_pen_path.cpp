#include "tools/course/course_pen_path.h"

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
    auto score = [&](PenPoint p) {
      return p.first - p.second + (neighbours(p).size() <= 1 ? 10 : 0);
    };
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
      const PenPoint step =
          *std::max_element(next.begin(), next.end(), [&](PenPoint a, PenPoint b) {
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
        return (p.first - at.first) * (p.first - at.first) +
               (p.second - at.second) * (p.second - at.second);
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
    if (length == 0) dx = 1, dy = 0;
    else dx /= length, dy /= length;
    std::vector<PenPoint> extension;
    for (int k = 1;; ++k) {
      const PenPoint p{end.first + int(std::lround(dx * k)), end.second + int(std::lround(dy * k))};
      if (!inside(p)) break;
      extension.push_back(p);
    }
    return extension;
  };
  std::vector<PenPoint> stroke =
      tip(centre.front(), centre[std::min<size_t>(3, centre.size() - 1)]);
  std::reverse(stroke.begin(), stroke.end());
  stroke.insert(stroke.end(), centre.begin(), centre.end());
  const PenPoint last = centre.back();
  PenPoint before = centre[centre.size() > 3 ? centre.size() - 4 : 0];
  if (centre.size() == 1) before = {last.first + 1, last.second};
  for (PenPoint p : tip(last, before)) stroke.push_back(p);
  return stroke;
}

// Pen points along a stroke's centre line, spacing pixels apart (at most h,
// so that a point the player skips leaves no gap between its neighbours'
// squares); where the stroke is wider than the pen, each step crosses it from
// side to side (and back at the next), as a broad pen would.
void FollowStroke(const std::vector<PenPoint>& centre, const PartBitmap& depth, int halfSide,
                  double spacing, std::vector<PenPoint>& path) {
  auto inside = [&](PenPoint p) { return depth.at(p.first, p.second) > 0; };
  const std::vector<PenPoint> stroke = WithTips(centre, depth);
  // The points the pen stops at: the first, then each one whose distance from
  // the previous stop would grow past h at the next pixel, and the last.
  std::vector<size_t> stops{0};
  for (size_t i = 1; i < stroke.size(); ++i) {
    const PenPoint from = stroke[stops.back()];
    const PenPoint next = stroke[std::min(stroke.size() - 1, i + 1)];
    if (i + 1 < stroke.size() &&
        std::hypot(next.first - from.first, next.second - from.second) > spacing)
      stops.push_back(i);
  }
  if (stops.back() != stroke.size() - 1) stops.push_back(stroke.size() - 1);
  bool across = true;
  for (size_t i : stops) {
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
    if (length == 0) tx = 1, ty = 0;
    else tx /= length, ty /= length;
    std::vector<PenPoint> line;
    for (int offset = -reach; offset < reach + halfSide; offset += halfSide) {
      const int o = std::min(offset, reach);
      const PenPoint p{at.first + int(std::lround(-ty * o)), at.second + int(std::lround(tx * o))};
      if (inside(p)) line.push_back(p);
    }
    if (line.empty()) line.push_back(at);
    if (!across) std::reverse(line.begin(), line.end());
    across = !across;
    path.insert(path.end(), line.begin(), line.end());
  }
}

// Which places in the path, modulo 3, have a square over each pixel of a
// part. The player skips one visit in three, so a pixel under two points of
// different places modulo 3 is always uncovered.
class PlaceCover {
 public:
  explicit PlaceCover(const std::vector<PenPoint>& pixels, int h)
      : pixels_(pixels), bits_(pixels), h_(h) {
    for (auto [x, y] : pixels) bits_.set(x, y, 0);
  }
  bool sure(PenPoint p) const { return Sure(bits_.at(p.first, p.second)); }
  void add(PenPoint at, size_t place) {
    forSquare(at, [&](int x, int y, uint8_t bits) { bits_.set(x, y, bits | Bit(place)); });
  }
  // How much a point at that place would add: pixels it makes sure, and half
  // for those it reaches first.
  int gain(PenPoint at, size_t place) const {
    int gain = 0;
    forSquare(at, [&](int, int, uint8_t bits) {
      if (!Sure(bits) && Sure(bits | Bit(place))) gain += 2;
      else if (bits == 0) gain += 1;
    });
    return gain;
  }
  std::vector<PenPoint> missed() const {
    std::vector<PenPoint> missed;
    for (auto p : pixels_)
      if (!sure(p)) missed.push_back(p);
    return missed;
  }

 private:
  static uint8_t Bit(size_t place) { return uint8_t(1u << (place % 3)); }
  static bool Sure(uint8_t bits) { return bits == 3 || bits == 5 || bits == 6 || bits == 7; }
  template <typename F>
  void forSquare(PenPoint at, F visit) const {
    // The player's square at a point spans h pixels before it and h - 1 after.
    for (int y = at.second - h_; y <= at.second + h_ - 1; ++y)
      for (int x = at.first - h_; x <= at.first + h_ - 1; ++x)
        if (ink_.at(x, y)) visit(x, y, bits_.at(x, y));
  }
  const std::vector<PenPoint>& pixels_;
  PartBitmap bits_;
  PartBitmap ink_{pixels_};
  int h_;
};

// Touches up what the strokes left unsure: one point at a time, where it adds
// most near the missed pixel furthest to the top right.
void TouchUp(PlaceCover& cover, int h, std::vector<PenPoint>& path) {
  for (std::vector<PenPoint> missed = cover.missed(); !missed.empty();) {
    const PenPoint first = *std::max_element(
        missed.begin(), missed.end(),
        [](PenPoint a, PenPoint b) { return a.first - a.second < b.first - b.second; });
    PenPoint best = first;
    int bestGain = -1;
    for (PenPoint candidate : missed) {
      if (std::abs(candidate.first - first.first) >= h ||
          std::abs(candidate.second - first.second) >= h)
        continue;
      const int gain = cover.gain(candidate, path.size());
      if (gain > bestGain) bestGain = gain, best = candidate;
    }
    cover.add(best, path.size());
    path.push_back(best);
    std::erase_if(missed, [&](PenPoint p) { return cover.sure(p); });
  }
}

}  // namespace

std::vector<PenPoint> PenPath(const InkMask& ink, int halfSide, double spacing) {
  spacing = std::clamp(spacing, 1.0, double(halfSide));
  std::vector<Part> parts = PartsOf(ink);
  OrderForWriting(parts);
  std::vector<PenPoint> path;
  for (const Part& part : parts) {
    const PartBitmap depth = DepthOf(part.pixels);
    PlaceCover cover(part.pixels, halfSide);
    for (const auto& stroke : TraceLines(CentreLines(part.pixels))) {
      // A short branch of the centre lines often lies under what the pen
      // has written already.
      if (std::all_of(stroke.begin(), stroke.end(), [&](PenPoint p) { return cover.sure(p); }))
        continue;
      const size_t from = path.size();
      FollowStroke(stroke, depth, halfSide, spacing, path);
      for (size_t i = from; i < path.size(); ++i) cover.add(path[i], i);
    }
    // Where a stroke is wider than the pen, the edges left over are touched up.
    TouchUp(cover, halfSide, path);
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
      lines.push_back(
          {*std::max_element(part.pixels.begin(), part.pixels.end(), [&](PenPoint a, PenPoint b) {
            return depth.at(a.first, a.second) < depth.at(b.first, b.second);
          })});
    // Short side lines are the thinning's spurs at the corners of wide
    // strokes, not strokes of their own; a part made of them only (a dot)
    // keeps its longest.
    const auto longest =
        std::max_element(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
    std::vector<std::vector<PenPoint>> kept;
    for (auto& line : lines) {
      if (line.size() < 2 * size_t(deepest) && &line != &*longest) continue;
      // A line that sets off where the last one ended goes on with it.
      if (!kept.empty() && std::max(std::abs(kept.back().back().first - line.front().first),
                                    std::abs(kept.back().back().second - line.front().second)) <= 2)
        kept.back().insert(kept.back().end(), line.begin(), line.end());
      else kept.push_back(std::move(line));
    }
    HandPart written{part.pixels.size() * 4 >= largest,
                     part.pixels.size(),
                     part.pixels.front().second,
                     part.pixels.front().second,
                     deepest,
                     {}};
    for (auto [x, y] : part.pixels)
      written.top = std::min(written.top, y), written.bottom = std::max(written.bottom, y);
    for (const auto& line : kept) {
      std::vector<int> depths;
      for (auto [x, y] : line) depths.push_back(depth.at(x, y));
      std::nth_element(depths.begin(), depths.begin() + long(depths.size() / 2), depths.end());
      written.strokes.push_back(
          {WithTips(line, depth), std::max(1, 2 * depths[depths.size() / 2] - 1)});
    }
    hand.push_back(std::move(written));
  }
  return hand;
}

}  // namespace velora::tools
