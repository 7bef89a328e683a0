// The stage: the design's 800 x 600 screen at one scale, as large as fits,
// centred on the real screen.
#include "platform/qt/stage.h"

#include <gtest/gtest.h>

namespace velora::platform::qt {
namespace {

TEST(StageTest, TheLargestAreaOfTheDesignsProportionFitsCentred) {
  const struct {
    QRect screen;
    double scale;
    QRect area;
  } cases[] = {
      {QRect(0, 0, 800, 600), 1.0, QRect(0, 0, 800, 600)},
      {QRect(0, 0, 1280, 800), 800.0 / 600, QRect(106, 0, 1067, 800)},  // wider: full height
      {QRect(0, 0, 1920, 1080), 1.8, QRect(240, 0, 1440, 1080)},
      {QRect(0, 0, 2560, 1600), 1600.0 / 600, QRect(213, 0, 2133, 1600)},
      {QRect(0, 0, 1280, 1024), 1.6, QRect(0, 32, 1280, 960)},       // taller: full width
      {QRect(0, 0, 640, 400), 400.0 / 600, QRect(53, 0, 533, 400)},  // smaller: scaled down
      {QRect(1920, 0, 1024, 768), 1.28, QRect(1920, 0, 1024, 768)},  // a second screen's place
  };
  for (const auto& c : cases) {
    const StageFit fit = Stage::Fit(c.screen);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale) << c.screen.width() << "x" << c.screen.height();
    EXPECT_EQ(fit.area, c.area) << c.screen.width() << "x" << c.screen.height();
  }
}

}  // namespace
}  // namespace velora::platform::qt
