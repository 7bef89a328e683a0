#pragma once
// Form5, the translation pop-up: the explanation text of the last link, in a
// small window over the lower left part of the main browser, sized to the
// text (wrapped at 448 pixels).
#include <string>

#include "platform/control.h"
#include "platform/window.h"
#include "shell/velora_app.h"

namespace velora {

class Form5 : public platform::Window {
 public:
  static constexpr WindowId kId = WindowId::Form5;
  static constexpr int kWrapWidth = 448;
  static constexpr int kLabelMargin = 5;  // pixels around the text

  explicit Form5(VeloraApp& app);

  void Load() override;

  // Sets the label's caption; the caption change sizes and places the window.
  void SetTranslation(const std::string& text);

  platform::Control& Label1;

 private:
  void Close();
  void CaptionChanged();

  VeloraApp& app_;
};

}  // namespace velora
