#pragma once
// Form6, the picture pop-up: the picture of the last link at its natural
// size, in a small tool window the learner may move or close.
#include "platform/control.h"
#include "platform/window.h"
#include "shell/velora_app.h"

namespace velora {

class Form6 : public platform::Window {
 public:
  static constexpr WindowId kId = WindowId::Form6;

  explicit Form6(VeloraApp& app);

  void Load() override;

  platform::Control& Image1;

 private:
  void Close();
  VeloraApp& app_;
};

}  // namespace velora
