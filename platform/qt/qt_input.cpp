/*
 * Turns Qt's buttons, modifiers, keys and pixel positions into the numbers that control handlers
 * expect. The functions keep no state, and RaiseMouseEvent combines the others to call the handler
 * that fits the event's type.
 */
#include "platform/qt/qt_input.h"

namespace velora::platform::qt {

int UnitsPerPixel(const Window& window) { return window.scaleMode() == ScaleMode::Twips ? 15 : 1; }

// Whole-number division drops the remainder: 29 twips give 1 pixel, and 14 give 0.
int ToPixels(const Window& window, int units) { return units / UnitsPerPixel(window); }

int ButtonOf(Qt::MouseButtons buttons) {
  return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
         (buttons & Qt::MiddleButton ? 4 : 0);
}

int ShiftOf(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

int KeyCodeOf(const QKeyEvent& event) {
  static const struct {
    int qtKey;
    int code;
  } named[] = {
      {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},
      {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},      {Qt::Key_Escape, 27},
      {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},  {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
      {Qt::Key_Home, 36},     {Qt::Key_Left, 37},    {Qt::Key_Up, 38},       {Qt::Key_Right, 39},
      {Qt::Key_Down, 40},     {Qt::Key_Insert, 45},  {Qt::Key_Delete, 46},
  };
  const int key = event.key();
  for (const auto& k : named)
    if (k.qtKey == key) return k.code;
  // For digits and letters Qt's key values equal the virtual-key codes, so they pass through
  // unchanged.
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return key;
  // F1 is 112 and the rest follow in order, so F5 gives 116.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
  return 0;
}

bool RaiseMouseEvent(Control& control, const QMouseEvent& event, QPointF designPx) {
  const double scale =
      control.kind() == ControlKind::PictureBox ? 1 : UnitsPerPixel(control.owner());
  const double x = designPx.x() * scale;
  const double y = designPx.y() * scale;
  const int shift = ShiftOf(event.modifiers());
  switch (event.type()) {
    case QEvent::MouseButtonPress:
      // Returns true even without a handler, since the result tells what kind of event it was.
      if (control.MouseDown) control.MouseDown(ButtonOf(event.button()), shift, x, y);
      return true;
    case QEvent::MouseMove:
      // A move has no button of its own, so the set of buttons held down is passed instead.
      if (control.MouseMove) control.MouseMove(ButtonOf(event.buttons()), shift, x, y);
      return true;
    case QEvent::MouseButtonRelease:
      if (control.MouseUp) control.MouseUp(ButtonOf(event.button()), shift, x, y);
      return true;
    // Double clicks also end here and are left to the caller.
    default:
      return false;
  }
}

}  // namespace velora::platform::qt
