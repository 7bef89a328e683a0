/*
 * Gives the pen pop-ups their common window, board, font and pen services. Nothing is kept here:
 * the results live in the windows and controls passed in, and the services refer to the
 * application's own state and files.
 */
#include "writing/pen_popup.h"

#include "navigation/main_window.h"
#include "platform/toolkit.h"
#include "platform/window.h"
#include "shell/velora_app.h"

namespace velora::writing {

std::function<void()> MainPenStopper(VeloraApp& app) {
  // Looks the main window up at each call, so the function can be kept while that window is closed
  // and reopened. The application must outlive it.
  return [&app] {
    if (auto* main = static_cast<Form1*>(app.loaded(WindowId::Form1))) main->Tmr2.setOn(false);
  };
}

WritingServices PopupPenServices(VeloraApp& app) {
  return {app.state, app.platform.files, app.toolkit(), MainPenStopper(app)};
}

void SetUpPenDialog(platform::Window& window, int widthTwips, int heightTwips,
                    platform::Colour backColour) {
  window.setScaleMode(platform::ScaleMode::Pixels);
  window.setBorder(platform::BorderStyle::FixedDialog);
  window.setShowInTaskbar(false);
  window.setBackColour(backColour);
  const platform::Screen screen = window.toolkit().screen();
  // On a screen 15360 twips wide, a window of 6240 gets its left edge at (15360 - 6240) / 2 =
  // 4560.
  window.move((screen.widthTwips - widthTwips) / 2, (screen.heightTwips - heightTwips) / 2,
              widthTwips, heightTwips);
}

void SetUpPenBoard(platform::PictureBox& frame, TwipsRect frameAt, platform::Colour frameColour,
                   platform::PictureBox& board, TwipsRect boardAt,
                   platform::PictureBox& glyphCanvas, platform::ListControl& glyphList) {
  PlaceInTwips(frame, nullptr, frameAt.left, frameAt.top, frameAt.width, frameAt.height);
  frame.setBackColour(frameColour);
  // Measured from the frame's corner, not the window's.
  PlaceInTwips(board, &frame, boardAt.left, boardAt.top, boardAt.width, boardAt.height);
  board.setBackColour(kPenBoard);
  HidePenControls(glyphCanvas, glyphList);
}

// Name and size fall back separately: a language with a font but no positive size gets that font
// at 11.
platform::Font PopupTextFont(const SessionState& state) {
  return {state.UiFontName.empty() ? "DejaVu Sans" : state.UiFontName,
          double(state.UiSmallFontSize > 0 ? state.UiSmallFontSize : 11)};
}

}  // namespace velora::writing
