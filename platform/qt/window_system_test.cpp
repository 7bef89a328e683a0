// The window system Velora chooses: Xwayland under a Wayland session.
#include "platform/qt/window_system.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <map>
#include <optional>
#include <string>

namespace velora::platform::qt {
namespace {

// Sets the variables for the test and puts the old values back after it.
class Environment {
 public:
  // The map's keys are also the list of what gets restored, so a variable the code under test may
  // write has to be named here, even if only as nullopt.
  explicit Environment(const std::map<std::string, std::optional<std::string>>& values) {
    for (const auto& [name, value] : values) {
      const QByteArray old = qgetenv(name.c_str());
      // qgetenv gives an empty array both for an unset and for an empty variable; the separate
      // check keeps the two apart, so that the destructor unsets what was unset.
      saved_[name] =
          qEnvironmentVariableIsSet(name.c_str()) ? std::optional(old.toStdString()) : std::nullopt;
      Set(name, value);
    }
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) Set(name, value);
  }

 private:
  static void Set(const std::string& name, const std::optional<std::string>& value) {
    if (value) qputenv(name.c_str(), QByteArray::fromStdString(*value));
    else qunsetenv(name.c_str());
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(WindowSystemTest, AWaylandSessionRunsOnXwaylandWhenItIsThere) {
  const std::optional<std::string> none;
  const struct {
    std::optional<std::string> platform, wayland, display, session;
    std::optional<std::string> chosen;
    bool said;
  } cases[] = {
      {none, "wayland-0", ":1", "wayland", "xcb", false},               // Xwayland
      {none, none, ":1", "wayland", "xcb", false},                      // the session type alone
      {none, "wayland-0", none, "wayland", none, true},                 // no Xwayland: said so
      {none, none, ":0", "x11", none, false},                           // X11: Qt's own choice
      {"offscreen", "wayland-0", ":1", "wayland", "offscreen", false},  // asked for stands
  };
  for (const auto& c : cases) {
    // Lives for one pass of the loop. Its destructor also undoes the QT_QPA_PLATFORM that
    // ChooseWindowSystem itself put, so the xcb of the first case cannot pass for an explicit
    // choice in the second.
    const Environment environment({{"QT_QPA_PLATFORM", c.platform},
                                   {"WAYLAND_DISPLAY", c.wayland},
                                   {"DISPLAY", c.display},
                                   {"XDG_SESSION_TYPE", c.session}});
    ::testing::internal::CaptureStderr();
    ChooseWindowSystem();
    const std::string said = ::testing::internal::GetCapturedStderr();
    // In the third case DISPLAY is unset, so the variable must still be unset afterwards, not
    // merely empty, and the message must have appeared.
    const std::optional<std::string> chosen =
        qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
            ? std::optional(qgetenv("QT_QPA_PLATFORM").toStdString())
            : std::nullopt;
    EXPECT_EQ(chosen, c.chosen) << c.display.value_or("-") << " " << c.wayland.value_or("-");
    EXPECT_EQ(said.find("no Xwayland") != std::string::npos, c.said) << said;
  }
}

}  // namespace
}  // namespace velora::platform::qt
