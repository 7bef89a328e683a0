// VuRi: the courseware's loading indicator. A small borderless busy indicator
// in the middle of the screen, shown while the courseware's loading flag
// "Visible" is "True"; the program ends once "Nothing" is "True".
#include <QApplication>
#include <QTimer>

#include "companion/loading_indicator.h"
#include "platform/host/ini_settings_store.h"
#include "platform/qt/busy_indicator.h"

namespace {

constexpr int kPollMs = 100;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  velora::platform::IniSettingsStore store;
  velora::platform::qt::BusyIndicator indicator;
  QTimer poll;
  poll.setInterval(kPollMs);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    switch (velora::companion::ReadIndicatorState(store)) {
      case velora::companion::IndicatorState::Ended:
        app.quit();
        break;
      case velora::companion::IndicatorState::Shown:
        if (!indicator.isVisible()) indicator.show();
        indicator.advance();
        break;
      case velora::companion::IndicatorState::Hidden:
        indicator.hide();
        break;
    }
  });
  poll.start();
  return app.exec();
}
