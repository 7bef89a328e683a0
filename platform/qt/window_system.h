#pragma once
// The window system the courseware runs on. The design places every window
// itself, which X11 allows and a Wayland session does not: under Wayland,
// Velora runs on Xwayland (Qt's xcb platform) when it is there. Without it,
// Qt's own choice stands (its Wayland platform where installed, which leaves
// the windows' places to the compositor) and that is said on stderr.
// Call before the QApplication is made; an explicit QT_QPA_PLATFORM stands.
namespace velora::platform::qt {

void ChooseWindowSystem();

}  // namespace velora::platform::qt
