#pragma once
// Where a link's pop-up opens: beside the link that opened it, on the stage
// (the design's screen, in its pixels), leaving the link, the page's other
// links and the exercise panel free wherever the stage has room for that.
#include <vector>

#include "platform/types.h"

namespace velora::activities {

struct PopupSurroundings {
  platform::PixelRect stage;                // where a pop-up may lie
  platform::PixelRect link;                 // the link that opened it
  std::vector<platform::PixelRect> others;  // the page's other links, and what else stays free
  platform::PixelRect panel;                // the exercise panel (empty when hidden)
};

struct PixelPoint {
  int left = 0, top = 0;
  bool operator==(const PixelPoint&) const = default;
};

// The top left corner for a pop-up of the size (its frame included). Tried
// in turn, each pushed inside the stage: above the link, to its right, to
// its left, below it. The first that covers neither the link, another one
// nor the panel wins; when each covers something, the one covering the
// fewest links, then the least of the panel. A pop-up larger than the stage
// lies at its top left corner.
PixelPoint PlaceBesideLink(const PopupSurroundings& around, int width, int height);

}  // namespace velora::activities
