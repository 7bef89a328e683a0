#pragma once
// Display mode and shutdown: the switch to 800 by 600 and back, hiding every
// window, the exit sequence, and the topmost window operation.
namespace velora {
class VeloraApp;
}
namespace velora::platform {
class Window;
}

namespace velora::navigation {

// Sets the screen's pixel size for this session (hourglass meanwhile); a
// failed change is not detected.
void ChangeDisplayMode(VeloraApp& app, int widthPx, int heightPx);

// Arms Form1's 500 ms exit timer (loading Form1 if needed) and hides the main
// window, the lesson index and the title screen.
void HideAllWindows(VeloraApp& app);

// The exit timer's work: waits while a download runs (hides again and
// re-arms), else unloads the windows in their fixed order, deletes the working
// file, clears the pack route's cache, restores the display, writes
// "Nothing" = "True" and ends the program.
void ExitProgram(VeloraApp& app);

// Unloads the translation and picture pop-ups that are loaded.
void CloseLinkPopups(VeloraApp& app);
// Places the window first in the topmost order without moving or sizing it.
void MakeTopmost(platform::Window& window);

}  // namespace velora::navigation
