#pragma once
// The loading indicator's window: a small borderless busy wheel in the
// middle of the screen, always on top and never taking the focus.
#include <QWidget>

namespace velora::platform::qt {

class BusyIndicator : public QWidget {
 public:
  BusyIndicator();
  // Turns the wheel one spoke on.
  void advance();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int step_ = 0;
};

}  // namespace velora::platform::qt
