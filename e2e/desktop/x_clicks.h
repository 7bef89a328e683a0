#pragma once
// Clicks with the X server's own pointer (xdotool), as the learner clicks:
// the window manager sees them, and they land on whatever is shown there.
#include <QString>

class QWebEngineView;
class QWidget;

namespace velora::platform::qt {

// Clicks the middle of the element that selector finds in the view's page,
// scrolled into view first as the learner scrolls to it; false when there is
// none or xdotool failed.
bool ClickElement(QWebEngineView& view, const QString& selector);
// Clicks the middle of a widget.
bool ClickWidget(const QWidget& widget);
// Presses a key ("Escape") in the window that has the focus.
bool PressKey(const QString& key);

}  // namespace velora::platform::qt
