#pragma once
// The courseware running in this process on the desktop platform, for the
// end-to-end tests, the screenshot walk and the benchmarks. Drive C: and the
// settings store lie in a folder of the caller's; Z: is the host's root.
#include <QImage>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>

#include "driver/walk.h"
#include "platform/qt/desktop_platform.h"
#include "shell/velora_app.h"

class QWebEnginePage;

namespace velora::platform::qt::driver {

class DesktopRun {
 public:
  // programFolder: a course's program folder (host path); userFolder: where
  // drive C: and the settings file go (created when missing).
  DesktopRun(const std::filesystem::path& programFolder, const std::filesystem::path& userFolder,
             TimerPace pace = TimerPace::Classic);
  ~DesktopRun();

  VeloraApp& app() { return *app_; }
  DesktopPlatform& desktop() { return desktop_; }
  // Loads the title screen and shows it.
  void start();
  bool ended() const;

  // A loaded window by name ("Form1"), or null; never loads one.
  Window* window(const std::string& name) const;
  bool shown(const std::string& name) const;
  Control* control(const std::string& window, const std::string& name) const;
  // The page of a browser or movie player.
  QWebEnginePage* page(const std::string& window, const std::string& name) const;

  // Checks for walks: the page has loaded and script holds in it.
  Walk::Check pageHolds(const std::string& window, const std::string& name, const QString& script);
  // Clicks the element of the page that selector finds, once it is there.
  Walk::Gesture click(const std::string& window, const std::string& name, const QString& selector);
  // A check: a window is shown.
  Walk::Check isShown(const std::string& name);

  // What the screen shows: every shown window at its place, the main window
  // first and the topmost and modal ones last.
  QImage screen() const;

 private:
  DesktopPlatform desktop_;
  std::string programFolder_;
  std::unique_ptr<VeloraApp> app_;
};

}  // namespace velora::platform::qt::driver
