#include "activities/translation_popup.h"

#include "navigation/main_window.h"
#include "navigation/shutdown.h"
#include "platform/toolkit.h"
#include "shell/window_keys.h"

namespace velora {

using platform::kTwipsPerPixel;

Form5::Form5(VeloraApp& app)
    : Window(app.toolkit(), "Form5"),
      Label1(add<platform::Control>(platform::ControlKind::Label, "Label1")),
      app_(app) {
  // Names for assistive technology where no caption says it.
  setAccessibleName("Translation");
  setScaleMode(platform::ScaleMode::Pixels);
  setBorder(platform::BorderStyle::FixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  setBackColour(0xFFFFFF);
  Label1.setForeColour(0x800000);
  Label1.setBackColour(0xFFFFFF);
  Label1.setAutoSize(true);
  Label1.move(kLabelMargin, kLabelMargin, 0, 0);
  Label1.setCaption("Translation :");
  // A click on it closes it; Escape closes both link pop-ups, as in the page.
  Label1.Click = [this] { Close(); };
  shell::CloseOnEscape(*this, [this] { navigation::CloseLinkPopups(app_); });
}

void Form5::Close() {
  app_.state.TranslationPopupOpen = false;
  app_.unload(kId);
}

void Form5::Load() {
  // Without a language file there is no language font: the design font stays.
  if (!app_.state.UiFontName.empty()) Label1.setFontName(app_.state.UiFontName);
  if (app_.state.UiSmallFontSize > 0) Label1.setFontSize(app_.state.UiSmallFontSize);
  navigation::MakeTopmost(*this);
  setKeptAbove(true);
  app_.state.TranslationPopupOpen = true;
}

void Form5::SetTranslation(const std::string& text) {
  Label1.setCaption(text);
  CaptionChanged();
}

void Form5::CaptionChanged() {
  // Sized to the longest line; a wider text wraps at 448 pixels and the
  // label grows in height instead.
  Label1.setWordWrap(false);
  Label1.setAutoSize(true);
  platform::TextSize size = toolkit().labelTextSize(Label1.caption(), Label1.font(), 0);
  if (size.widthPx > kWrapWidth) {
    Label1.setAutoSize(false);
    Label1.setWidth(kWrapWidth);
    Label1.setWordWrap(true);
    Label1.setAutoSize(true);
    size = toolkit().labelTextSize(Label1.caption(), Label1.font(), kWrapWidth);
  }
  Label1.move(kLabelMargin, kLabelMargin, size.widthPx, size.heightPx);
  // The window keeps the label's margin below it too: the label lies at top 5,
  // so a window only 2 pixels taller than the label would cut off its last line.
  const platform::Browser& browser = app_.window<Form1>().WB1;
  move((browser.left() + 30) * kTwipsPerPixel,
       (browser.top() + browser.height() - size.heightPx) * kTwipsPerPixel,
       (size.widthPx + 16) * kTwipsPerPixel, (size.heightPx + 2 * kLabelMargin) * kTwipsPerPixel);
}

}  // namespace velora
