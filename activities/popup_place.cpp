/*
 * Chooses the corner of a link's pop-up by rating ten places around the link. Each place is pushed
 * inside the stage, then compared by links covered, panel area covered and position in the list,
 * and the lowest rating wins. It works on rectangles alone and keeps no state between calls.
 */
#include "activities/popup_place.h"

#include <algorithm>
#include <tuple>

namespace velora::activities {

namespace {

using platform::PixelRect;

constexpr int kGap = 4;  // between the link and its pop-up

// The lower limit is applied last, so it wins when the size does not fit: 900 wide on a stage from
// 0 to 800 gives 0, not -100.
int Inside(int at, int size, int from, int to) { return std::max(from, std::min(at, to - size)); }

long OverlapArea(const PixelRect& a, const PixelRect& b) {
  // Needed before multiplying: for rectangles apart in both directions, two negative lengths would
  // give a positive area.
  if (!a.intersects(b)) return 0;
  const long width = std::min(a.right(), b.right()) - std::max(a.left, b.left);
  const long height = std::min(a.bottom(), b.bottom()) - std::max(a.top, b.top);
  return width * height;
}

// The places beside the link, in the order they are preferred.
std::vector<PixelPoint> Candidates(const PixelRect& link, int width, int height) {
  const int above = link.top - kGap - height, below = link.bottom() + kGap;
  const int right = link.right() + kGap, left = link.left - kGap - width;
  const int alignLeft = link.left, alignRight = link.right() - width;
  const int centred = link.left + (link.width - width) / 2;
  const int alignTop = link.top, alignBottom = link.bottom() - height;
  return {{alignLeft, above},   {alignRight, above}, {centred, above},    {right, alignTop},
          {right, alignBottom}, {left, alignTop},    {left, alignBottom}, {alignLeft, below},
          {alignRight, below},  {centred, below}};
}

}  // namespace

PixelPoint PlaceBesideLink(const PopupSurroundings& around, int width, int height) {
  const PixelRect& stage = around.stage;
  // (links covered, panel covered, preference)
  std::tuple<int, long, int> best{-1, 0, 0};
  PixelPoint chosen{stage.left, stage.top};
  int preference = 0;
  for (PixelPoint at : Candidates(around.link, width, height)) {
    at.left = Inside(at.left, width, stage.left, stage.right());
    at.top = Inside(at.top, height, stage.top, stage.bottom());
    const PixelRect place{at.left, at.top, width, height};
    // The link itself is counted because pushing a place inside the stage can slide it back over
    // the link.
    int links = place.intersects(around.link) ? 1 : 0;
    for (const PixelRect& other : around.others) links += place.intersects(other) ? 1 : 0;
    // The rising preference makes every cost different, so equally good places go to the earlier
    // one.
    const std::tuple<int, long, int> cost{links, OverlapArea(place, around.panel), preference++};
    // The -1 in best means nothing has been rated yet, so the first place is always taken.
    if (std::get<0>(best) < 0 || cost < best) {
      best = cost;
      chosen = at;
    }
  }
  return chosen;
}

}  // namespace velora::activities
