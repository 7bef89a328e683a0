#pragma once
// Tooltips of lightweight controls that let the mouse through (the toolbar's
// transparent labels over its movie): when the widget under the mouse has no
// tooltip of its own, the topmost such control under it shows its tooltip.
#include <QObject>

namespace velora::platform::qt {

class ThroughToolTips : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace velora::platform::qt
