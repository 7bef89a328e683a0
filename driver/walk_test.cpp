#include "driver/walk.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

namespace velora::platform::qt::driver {
namespace {

// A check that waits in an event loop of its own (as one that asks a page
// does) must not let the walk move on inside that loop: every step runs
// once, in order.
TEST(WalkTest, AStepWhoseCheckWaitsInAnEventLoopIsJudgedOnce) {
  std::vector<std::string> done;
  int asked = 0;
  auto waitsInALoop = [&] {
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
    return ++asked >= 2;
  };
  Walk walk;
  walk.waitFor("slow check", waitsInALoop)
      .then("a", [&] { done.push_back("a"); })
      .waitFor("after a", [&] { return !done.empty(); })
      .then("b", [&] { done.push_back("b"); })
      .then("c", [&] { done.push_back("c"); });
  EXPECT_EQ(walk.run(), "");
  EXPECT_EQ(done, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(asked, 2);
}

TEST(WalkTest, AWaitThatRunsOutNamesItsStep) {
  Walk walk;
  walk.then("a", [] {})
      .waitFor(
          "never", [] { return false; }, 50);
  EXPECT_EQ(walk.run(), "never");
}

}  // namespace
}  // namespace velora::platform::qt::driver
