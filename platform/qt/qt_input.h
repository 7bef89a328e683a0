#pragma once
// Mouse and keyboard values in the classic toolkit's numbers, and control
// units: picture boxes take pixels (their drawing is in pixels), every other
// control the units its window declares.
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/control.h"
#include "platform/window.h"

namespace velora::platform::qt {

// Units per pixel of a window's controls: 15 for twips, 1 for pixels.
int UnitsPerPixel(const Window& window);
int ToPixels(const Window& window, int units);

// Button: 1 left, 2 right, 4 middle. Shift: 1 shift, 2 ctrl, 4 alt.
int ButtonOf(Qt::MouseButtons buttons);
int ShiftOf(Qt::KeyboardModifiers modifiers);
// The virtual-key code of a key (13 for Enter, 65 for A); 0 when it has none.
int KeyCodeOf(const QKeyEvent& event);

// Raises the control's MouseDown/MouseMove/MouseUp for a mouse event on its
// widget at designPx (design pixels of the control); true when the event was
// one of these.
bool RaiseMouseEvent(Control& control, const QMouseEvent& event, QPointF designPx);

}  // namespace velora::platform::qt
