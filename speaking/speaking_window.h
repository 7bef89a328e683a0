#pragma once
// frmNew, the speaking practice window: a talking assistant (a movie) whose
// commands record the learner's voice, play it back, replay the page's
// sound and write the current word large with the window's own pen. The
// recording lives only in the audio device, under the alias "mysound".
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/control.h"
#include "platform/movie_player.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "shell/velora_app.h"
#include "writing/writing_player.h"

namespace velora {

class frmNew : public platform::Window {
 public:
  static constexpr WindowId kId = WindowId::frmNew;

  explicit frmNew(VeloraApp& app);
  ~frmNew() override;

  void Load() override;
  void Unload() override;

  void CloseSound();
  void RecordSound();
  void PlayRecSound();
  // The assistant's command (the argument is not used).
  void AssistantCommand(const std::string& command);

  writing::WritingPlayer& pen() { return pen_; }

  platform::MoviePlayer& ShockwaveFlash1;
  platform::Control& Text1;
  platform::PictureBox& P5;
  platform::PictureBox& P2;
  platform::PictureBox& P4;
  platform::Timer& Tmr2;
  platform::ListControl& CB4;
  platform::Timer& Timer1;
  platform::Timer& Timer2;

 private:
  // Sends a command string; its result code.
  uint32_t Send(const std::string& command);
  void SetFrmNewOpen(bool open);

  // Handlers of the design's events.
  void ShockwaveFlash1_FSCommand(const std::string& command, const std::string& args);
  void Text1_KeyDown(int keyCode, int shift);
  void Timer1_Timer();  // a step of the closing animation
  void Timer2_Timer();  // writes the word once the window is up

  VeloraApp& app_;
  writing::WritingPlayer pen_;
  bool closing_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  friend void Startrek(VeloraApp& app, frmNew& window);
};

// The closing animation: the window collapses by 100 twips a step, kept
// vertically centred on the screen, letting events run between steps, until
// it is 500 twips high or less; then it is unloaded.
void Startrek(VeloraApp& app, frmNew& window);

}  // namespace velora
