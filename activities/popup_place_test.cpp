// Where a link's pop-up opens beside its link.
#include "activities/popup_place.h"

#include <gtest/gtest.h>

namespace velora::activities {
namespace {

using platform::PixelRect;

constexpr PixelRect kStage{0, 0, 800, 600};
constexpr PixelRect kLink{300, 300, 40, 20};
// With kLink this puts a pop-up above at top 300 - 4 - 50 = 246, to the right at left 340 + 4 =
// 344, and to the left at left 300 - 4 - 100 = 196.
constexpr int kWidth = 100, kHeight = 50;

struct PlaceCase {
  const char* what;
  PixelRect link;
  std::vector<PixelRect> others;
  PixelRect panel;
  PixelPoint expected;
};

TEST(PlaceBesideLink, TakesTheFirstPlaceThatLeavesTheLinksAndThePanelFree) {
  // Places that do not fit are not dropped but pushed back: above a link at top 10 would be -44,
  // becomes 0 and then covers the link, so the right side wins. In the case over the panel, every
  // other side covers one link, and a covered link outweighs any area of the panel.
  const PlaceCase cases[] = {
      {"open space: above, left edges in line", kLink, {}, {}, {300, 246}},
      {"at the stage's top: to the right", {300, 10, 40, 20}, {}, {}, {344, 10}},
      {"in the top right corner: to the left", {760, 10, 40, 20}, {}, {}, {656, 10}},
      {"a link above it: to the right", kLink, {{300, 240, 40, 20}}, {}, {344, 300}},
      {"the link above and the panel on the right: to the left, tops in line",
       kLink,
       {{300, 240, 40, 20}},
       {344, 0, 456, 600},
       {196, 300}},
      {"links above, left and below, the panel on the right: over the panel",
       kLink,
       {{250, 260, 80, 20}, {200, 290, 40, 40}, {250, 330, 80, 20}},
       {344, 0, 456, 600},
       {344, 300}},
      {"at the stage's bottom left: above, still on the stage", {0, 580, 40, 20}, {}, {}, {0, 526}},
  };
  for (const PlaceCase& c : cases) {
    const PopupSurroundings around{kStage, c.link, c.others, c.panel};
    EXPECT_EQ(PlaceBesideLink(around, kWidth, kHeight), c.expected) << c.what;
  }
}

TEST(PlaceBesideLink, WhereEveryPlaceCoversALinkItCoversTheFewest) {
  // Links crowd the link on every side: each place above, beside or below
  // it covers two or three of them, except one below, which covers one.
  const PixelRect stage{0, 0, 200, 200};
  const PixelRect link{90, 90, 20, 20};
  const std::vector<PixelRect> others{{55, 60, 10, 10},  {150, 60, 10, 10},
                                      {60, 60, 80, 10},                       // above
                                      {180, 80, 10, 40}, {150, 100, 10, 10},  // right
                                      {20, 100, 10, 10}, {60, 85, 10, 30},    // left
                                      {100, 130, 10, 10}};                    // below
  // Below with left edges in line starts at 90, 90 + 20 + 4 = 114 and covers only the link at 100,
  // 130. With right edges in line it would start at 30 and also touch the link at 60, 85, which
  // reaches down to 115.
  EXPECT_EQ(PlaceBesideLink({stage, link, others, {}}, 80, 40), (PixelPoint{90, 114}));
}

TEST(PlaceBesideLink, APopUpLargerThanTheStageLiesAtItsTopLeft) {
  // All ten places are pushed to the same corner, and it is returned even though it covers the
  // link.
  EXPECT_EQ(PlaceBesideLink({kStage, kLink, {}, {}}, 900, 700), (PixelPoint{0, 0}));
  // A stage that does not begin at 0, 0 shows that the result is the stage's own corner and not
  // the origin.
  const PixelRect offset{100, 50, 800, 600};
  EXPECT_EQ(PlaceBesideLink({offset, {150, 100, 20, 20}, {}, {}}, 900, 700), (PixelPoint{100, 50}));
}

}  // namespace
}  // namespace velora::activities
