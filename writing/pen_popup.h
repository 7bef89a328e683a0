#pragma once
// What the pen pop-ups (the letter pop-up, speaking practice, tracing) set up
// alike: a fixed dialog centred on the screen, the pen's board P2 in its
// frame P5 with the hidden glyph canvas and list, and the services of a pen
// whose ticks stop the main window's.
#include <functional>

#include "platform/types.h"
#include "writing/writing_player.h"

namespace velora {
class VeloraApp;
}
namespace velora::platform {
class Window;
}

namespace velora::writing {

// The pen's board: the visible canvas P2.
inline constexpr platform::Colour kPenBoard = 0x404000;

// A place in twips (15 to the pixel).
struct TwipsRect {
  int left, top, width, height;
};

// Stops the main window's pen, when the window is loaded.
std::function<void()> MainPenStopper(VeloraApp& app);

// The services of a pop-up's pen.
WritingServices PopupPenServices(VeloraApp& app);

// Pixels, a fixed dialog border, no taskbar entry, the back colour, and the
// size centred on the screen.
void SetUpPenDialog(platform::Window& window, int widthTwips, int heightTwips,
                    platform::Colour backColour);

// The font of a pop-up's own texts and buttons: the explanation language's
// small UI font, DejaVu Sans 11 where the language names none.
platform::Font PopupTextFont(const SessionState& state);

// The frame and the dark board inside it, and the pen's hidden controls.
void SetUpPenBoard(platform::PictureBox& frame, TwipsRect frameAt, platform::Colour frameColour,
                   platform::PictureBox& board, TwipsRect boardAt,
                   platform::PictureBox& glyphCanvas, platform::ListControl& glyphList);

}  // namespace velora::writing
