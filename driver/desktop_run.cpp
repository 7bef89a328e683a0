/*
 * Runs the program on a desktop of its own and lets a walk reach into it by name. Look-ups build
 * on each other, from window to control to web page, and give null as soon as one link is absent.
 * Checks and gestures repeat these look-ups whenever they are called and hold this object's
 * address, so they must not outlive it.
 */
#include "driver/desktop_run.h"

#include <cstdlib>
#include "platform/qt/accessibility.h"
#include "registration/window_factories.h"
#include "shaping/readable_text.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>

namespace velora::platform::qt::driver {
namespace {

// Drive Z is the host's root, which gives a program folder outside drive_c a drive path as well.
// The environment variable replaces any earlier value for the whole process, so two runs in one
// process share the latest.
DesktopOptions OptionsFor(const std::filesystem::path& userFolder, TimerPace pace) {
  std::filesystem::create_directories(userFolder / "drive_c");
  DesktopOptions options;
  options.drives = DriveMap();
  options.drives.set('C', userFolder / "drive_c");
  options.drives.set('Z', "/");
  options.settingsFile = userFolder / "settings.ini";
  options.timerPace = pace;
  // The user's data (the tracing window's best scores) goes there as well.
  setenv("XDG_DATA_HOME", std::filesystem::absolute(userFolder).c_str(), 1);
  return options;
}

// Stacking for the picture: maximised windows at the bottom, then the
// others, topmost and modal ones above them.
int Layer(const Window& window) {
  // The order of the tests decides: a modal window ranks 3 even when topmost, and a topmost one 2
  // even when maximised.
  if (window.modal()) return 3;
  if (window.topmost()) return 2;
  return window.state() == WindowState::Maximized ? 0 : 1;
}

}  // namespace

// desktop_ must be built before programFolder_, whose host path it translates; a path without a
// translation becomes empty. The windows are registered once the application exists and before
// start() is called.
DesktopRun::DesktopRun(const std::filesystem::path& programFolder,
                       const std::filesystem::path& userFolder, TimerPace pace)
    : desktop_(OptionsFor(userFolder, pace)),
      programFolder_(
          desktop_.files().fromHost(std::filesystem::absolute(programFolder)).value_or("")) {
  desktop_.useProgramFolder(programFolder_);
  SetGlyphTextReader(&shaping::ReadableText);
  app_ = std::make_unique<VeloraApp>(desktop_.platform(), programFolder_);
  RegisterWindows(*app_);
}

// The application goes first, while the desktop whose platform it was given still exists.
DesktopRun::~DesktopRun() { app_.reset(); }

void DesktopRun::start() { app_->Start(); }

bool DesktopRun::ended() const { return desktop_.toolkit().quitting(); }

Window* DesktopRun::window(const std::string& name) const {
  WindowId id;
  return VeloraApp::windowIdOf(name, id) ? app_->loaded(id) : nullptr;
}

// A loaded window may be hidden, so the widget is asked too.
bool DesktopRun::shown(const std::string& name) const {
  Window* found = window(name);
  QWidget* widget = found ? QtToolkit::widgetOf(*found) : nullptr;
  return widget && widget->isVisible();
}

Control* DesktopRun::control(const std::string& windowName, const std::string& name) const {
  Window* found = window(windowName);
  return found ? found->find(name) : nullptr;
}

QWebEnginePage* DesktopRun::page(const std::string& windowName, const std::string& name) const {
  Control* found = control(windowName, name);
  QWebEngineView* view = found ? QtToolkit::webViewOf(*found) : nullptr;
  return view ? view->page() : nullptr;
}

Walk::Check DesktopRun::pageHolds(const std::string& windowName, const std::string& name,
                                  const QString& script) {
  // The page may change under the check (a window loads again): it is looked
  // up at every call.
  auto conditions = std::make_shared<std::map<QWebEnginePage*, PageCondition>>();
  // Copies of this check share one map, so the condition made for a page is used again at later
  // calls. An element found while the page is still loading does not count, and the brackets keep
  // an "or" in script from bypassing that.
  return [this, windowName, name, script, conditions] {
    QWebEnginePage* shownPage = page(windowName, name);
    if (!shownPage) return false;
    auto found = conditions->find(shownPage);
    if (found == conditions->end())
      found = conditions
                  ->emplace(shownPage,
                            PageCondition(shownPage,
                                          "document.readyState === 'complete' && (" + script + ")"))
                  .first;
    return found->second();
  };
}

Walk::Gesture DesktopRun::click(const std::string& windowName, const std::string& name,
                                const QString& selector) {
  // The selector goes into a single-quoted script string, so its own single quotes are escaped;
  // a[href="ls1"] passes unchanged.
  const QString quoted = "'" + QString(selector).replace("'", "\\'") + "'";
  return {pageHolds(windowName, name, "document.querySelector(" + quoted + ")"),
          [this, windowName, name, quoted] {
            // The script runs asynchronously: the click is only requested when this returns, so
            // its effect has to be waited for.
            if (QWebEnginePage* shownPage = page(windowName, name))
              shownPage->runJavaScript("document.querySelector(" + quoted + ").click()",
                                       QWebEngineScript::ApplicationWorld);
          }};
}

Walk::Check DesktopRun::isShown(const std::string& name) {
  return [this, name] { return shown(name); };
}

QImage DesktopRun::screen() const {
  QScreen* primary = QGuiApplication::primaryScreen();
  QImage picture(primary ? primary->geometry().size() : QSize(800, 600), QImage::Format_RGB32);
  // A new QImage has undefined pixels, so areas without a window need this fill.
  picture.fill(Qt::black);
  std::vector<Window*> windows;
  for (const char* name : kWindowNames)
    if (shown(name)) windows.push_back(window(name));
  // Later windows are painted over earlier ones. A stable sort keeps the order of kWindowNames
  // within a layer, so the same windows stack the same way each time.
  std::stable_sort(windows.begin(), windows.end(),
                   [](Window* a, Window* b) { return Layer(*a) < Layer(*b); });
  QPainter painter(&picture);
  for (Window* shownWindow : windows) {
    // shown() has already found this widget, so it is not null.
    QWidget* widget = QtToolkit::widgetOf(*shownWindow);
    painter.drawPixmap(widget->geometry().topLeft(), widget->grab());
  }
  return picture;
}

}  // namespace velora::platform::qt::driver
