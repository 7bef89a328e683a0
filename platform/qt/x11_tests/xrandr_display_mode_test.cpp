// The display mode on a real X server that can change its size: Xorg with
// the dummy video driver and a 1280x1024 and an 800x600 mode. The tests
// start that server themselves; where it cannot start (no Xorg, not allowed
// to run it) they report themselves skipped.
#include "platform/qt/xrandr_display_mode.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "testing/temp_folder.h"

extern char** environ;

namespace velora::platform::qt {
namespace {

namespace fs = std::filesystem;
using Size = std::pair<int, int>;

// 1280x1024 is listed first and is the size SetUp expects the server to start with; 800x600 is the
// one the tests switch to.
constexpr char kConfig[] = R"(Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 32768
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Modeline "1280x1024" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync
  Modeline "800x600" 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1280x1024" "800x600"
    Virtual 1280 1024
  EndSubSection
EndSection
)";

// Polls every 20 ms until done() holds or the bound has passed. done() is asked once more for the
// result, so it must bear being called again after it was true.
bool WaitFor(const std::function<bool()>& done, int boundMs = 10000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  while (!done() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return done();
}

// Opens a connection of its own for each call, so it sees the server's state independently of the
// object under test; 0 x 0 stands for no answer.
Size CurrentSize() { return XRandrScreen().current().value_or(Size{0, 0}); }

class DummyXServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* xorg = "/usr/lib/xorg/Xorg";
    if (!fs::exists(xorg)) GTEST_SKIP() << "no Xorg";
    // Takes the first display number without a lock file: with .X70-lock and .X71-lock present,
    // the server gets :72.
    for (display = 70; display < 100 && fs::exists("/tmp/.X" + std::to_string(display) + "-lock"); ++display) {
    }
    temp.write("xorg.conf", kConfig);
    const std::string name = ":" + std::to_string(display);
    const std::string config = (temp.path() / "xorg.conf").string();
    const std::string log = (temp.path() / "xorg.log").string();
    // -noreset keeps the server from resetting itself when its last client disconnects, which the
    // short-lived connections of CurrentSize() could otherwise bring about.
    const char* argv[] = {xorg, name.c_str(), "-config", config.c_str(), "-noreset", "-nolisten", "tcp",
                          "-logfile", log.c_str(), nullptr};
    if (posix_spawn(&server, xorg, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
      GTEST_SKIP() << "Xorg did not start";
    // XRandrScreen takes its display from this variable by default, and the guard process inherits
    // it, so both reach this server.
    setenv("DISPLAY", name.c_str(), 1);
    // A successful spawn only means the process exists; the server accepts connections some time
    // later, or ends without doing so.
    if (!WaitFor([] { return XRandrScreen().usable(); })) GTEST_SKIP() << "Xorg with the dummy driver is not available here";
    ASSERT_EQ(CurrentSize(), Size(1280, 1024));
  }
  void TearDown() override {
    // Also runs after a skip in SetUp. The server id is still 0 when nothing was spawned, and
    // kill() with 0 would signal the test's own process group.
    if (server <= 0) return;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
  }

  velora::testing::TempFolder temp;
  int display = 70;
  pid_t server = 0;
};

TEST_F(DummyXServerTest, ChangesTheSizeAndSetsItBackWhenTheProgramEnds) {
  {
    XRandrDisplayMode mode(VELORA_DISPLAY_GUARD);
    const auto modes = mode.modes();
    EXPECT_NE(std::find(modes.begin(), modes.end(), Size(800, 600)), modes.end());
    EXPECT_EQ(mode.current(), Size(1280, 1024));
    EXPECT_TRUE(mode.change(800, 600));
    EXPECT_EQ(mode.current(), Size(800, 600));
    EXPECT_FALSE(mode.change(1000, 700));  // no such mode
  }
  // Leaving the block closes the guard's pipe. The guard is a separate process, so the size comes
  // back a little later and has to be waited for.
  EXPECT_TRUE(WaitFor([] { return CurrentSize() == Size(1280, 1024); }));
}

TEST_F(DummyXServerTest, TheSizeComesBackWhenTheProgramDiesBySignal) {
  // None of these signals, at its default action, runs the destructor of mode; the pipe closes
  // only because the kernel closes a dead process's descriptors.
  for (int signal : {SIGINT, SIGTERM, SIGKILL, SIGSEGV}) {
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    // The child holds the changed size until the signal arrives, and leaves by _exit so that it
    // cannot run on into the parent's tests and exit handlers.
    if (program == 0) {
      XRandrDisplayMode mode(VELORA_DISPLAY_GUARD);
      mode.change(800, 600);
      pause();
      _exit(0);
    }
    ASSERT_TRUE(WaitFor([] { return CurrentSize() == Size(800, 600); })) << signal;
    kill(program, signal);
    waitpid(program, nullptr, 0);
    EXPECT_TRUE(WaitFor([] { return CurrentSize() == Size(1280, 1024); })) << signal;
  }
}

// With no display change() fails before it comes to starting the guard, so no process is spawned
// here.
TEST(DisplayModeWithoutXTest, HasNoModesAndChangesNothing) {
  unsetenv("DISPLAY");
  XRandrDisplayMode mode(VELORA_DISPLAY_GUARD);
  EXPECT_TRUE(mode.modes().empty());
  EXPECT_EQ(mode.current(), Size(0, 0));
  EXPECT_FALSE(mode.change(800, 600));
}

}  // namespace
}  // namespace velora::platform::qt
