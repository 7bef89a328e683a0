/*
 * Answers a tooltip request over a widget without a tip by searching its window's controls for a
 * mouse-transparent one under the pointer, and leaves other events to Qt.
 */
#include "platform/qt/tool_tips.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "platform/qt/qt_toolkit.h"
#include "platform/qt/window_peer.h"

namespace velora::platform::qt {

bool ThroughToolTips::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !widget->toolTip().isEmpty()) return false;
  auto* form = qobject_cast<FormWidget*>(widget->window());
  if (!form || !form->window()) return false;
  const QPoint global = static_cast<QHelpEvent*>(event)->globalPos();
  const auto& controls = form->window()->controls();
  // From the end of the list, so of two overlapping labels the later one wins.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    QWidget* shown = QtToolkit::widgetOf(**it);
    if (!shown || shown->toolTip().isEmpty() || !shown->isVisible() ||
        !shown->testAttribute(Qt::WA_TransparentForMouseEvents))
      continue;
    if (shown->rect().contains(shown->mapFromGlobal(global))) {
      QToolTip::showText(global, shown->toolTip(), shown);
      // Swallows the event, or the widget under the label would handle it too.
      return true;
    }
  }
  return false;
}

}  // namespace velora::platform::qt
