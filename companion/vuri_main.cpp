// VuRi: the courseware's loading indicator. A small borderless busy indicator
// in the middle of the screen, shown while the courseware's loading flag
// "Visible" is "True"; the program ends once "Nothing" is "True".
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "companion/loading_indicator.h"
#include "platform/ini_settings_store.h"

namespace {

constexpr int kPollMs = 100;
constexpr int kSpokes = 12;
constexpr int kSidePx = 64;

class BusyIndicator : public QWidget {
 public:
  BusyIndicator()
      : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                             Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kSidePx, kSidePx);
    setWindowTitle("VuRi");
    if (QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->geometry().center() - rect().center());
  }

  void advance() {
    step_ = (step_ + 1) % kSpokes;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(255, 255, 255));
    painter.setPen(QPen(QColor(0x63, 0x8C, 0xD3), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < kSpokes; ++i) {
      // The spoke at step_ is darkest; the ones behind it fade out.
      int age = (step_ - i + kSpokes) % kSpokes;
      QColor colour(0x63, 0x8C, 0xD3);
      colour.setAlpha(255 - age * 200 / kSpokes);
      painter.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(0, -12), QPointF(0, -24));
      painter.rotate(360.0 / kSpokes);
    }
  }

 private:
  int step_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  velora::platform::IniSettingsStore store;
  BusyIndicator indicator;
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
