#include "activities/picture_popup.h"

#include "navigation/shutdown.h"
#include "platform/toolkit.h"
#include "shell/window_keys.h"

namespace velora {

namespace {
constexpr int kWidthTwips = 201 * 15;
constexpr int kHeightTwips = 153 * 15;
}  // namespace

Form6::Form6(VeloraApp& app)
    : Window(app.toolkit(), "Form6"),
      Image1(add<platform::Control>(platform::ControlKind::Image, "Image1")),
      app_(app) {
  // Names for assistive technology where no caption says it.
  setAccessibleName("Picture");
  Image1.setAccessibleName("Picture of the word");
  setScaleMode(platform::ScaleMode::Pixels);
  setBorder(platform::BorderStyle::FixedToolWindow);
  setShowInTaskbar(false);
  setBackColour(0xFFC0C0);
  // It first appears in the middle of the screen.
  platform::Screen screen = app.toolkit().screen();
  move((screen.widthTwips - kWidthTwips) / 2, (screen.heightTwips - kHeightTwips) / 2, kWidthTwips,
       kHeightTwips);
  Image1.move(5, 5, 190, 142);
  Image1.setBorder(platform::BorderStyle::FixedSingle);
  Image1.setStretch(false);
  // The close box unloads the window; PicturePopupOpen stays as it was until
  // the next lookup or page change.
  CloseBox = [this] { app_.unload(kId); };
  // A click on the picture closes it too; Escape closes both link pop-ups, as in the page.
  Image1.Click = [this] { Close(); };
  shell::CloseOnEscape(*this, [this] { navigation::CloseLinkPopups(app_); });
}

void Form6::Close() {
  app_.state.PicturePopupOpen = false;
  app_.unload(kId);
}

void Form6::Load() {
  app_.state.PicturePopupOpen = true;
  navigation::MakeTopmost(*this);
  setKeptAbove(true);
}

}  // namespace velora
