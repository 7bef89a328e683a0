#pragma once
// Form2, the letter pop-up: the alphabet page (once after the title screen's
// help command, the help page); a letter clicked plays its movie, reaches the
// main window as a page command and is written large with a fatha.
#include <memory>
#include <string>

#include "platform/browser.h"
#include "platform/canvas.h"
#include "platform/control.h"
#include "platform/movie_player.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "shell/velora_app.h"
#include "writing/writing_player.h"

namespace velora {

class Form2 : public platform::Window {
 public:
  static constexpr WindowId kId = WindowId::Form2;

  explicit Form2(VeloraApp& app);
  ~Form2() override;

  void Load() override;

  // WB1's before-navigation: a link whose name starts with a positive number
  // is a letter.
  void WB1_BeforeNavigate(const std::string& target, bool& cancel);
  void Commd1_Click();       // "X" closes the pop-up
  void Form_Deactivate();    // so does losing the focus
  void cmdTrace_Click();     // traces the letter written last
  void cmdProgress_Click();  // shows the tracing progress

  writing::WritingPlayer& pen() { return pen_; }

  platform::Browser& WB1;
  platform::MoviePlayer& SF1;
  platform::PictureBox& P5;
  platform::PictureBox& P2;
  platform::PictureBox& P4;
  platform::Timer& Tmr2;
  platform::ListControl& CB4;
  platform::Control& Commd1;
  platform::Control& cmdTrace;     // opens the tracing window for the letter just written
  platform::Control& cmdProgress;  // opens the tracing progress

 private:
  VeloraApp& app_;
  // True while a letter click runs: the main window's media pop-ups it may
  // show take the focus, which must not close this window.
  bool handlingLetter_ = false;
  // False once destroyed: a click's handler checks it after the main window
  // let events run (they may unload and destroy this window).
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  writing::WritingPlayer pen_;
  std::string letter_;  // the text of the letter written last
};

}  // namespace velora
