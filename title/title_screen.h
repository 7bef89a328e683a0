#pragma once
// Form4, the title screen: the program's start-up window. The learner works
// it only through the command movie Flash1; its commands run 400 ms later
// from Timer1, once the movie's command event has returned.
//
//   title_screen.cpp           the controls, their places and looks
//   startup.cpp   the load step (start-up)
//   title_screen_commands.cpp  the command handler, the timer tick, SelectLanguage
#include <string>

#include "platform/control.h"
#include "platform/movie_player.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "shell/velora_app.h"

namespace velora {

class Form4 : public platform::Window {
 public:
  static constexpr WindowId kId = WindowId::Form4;

  // PendingTitleCommand values.
  enum : int { kNoCommand = 0, kOpenIndex = 1, kCloseProgram = 2, kOpenHelp = 3 };

  explicit Form4(VeloraApp& app);

  void Load() override;

  // Flash1's command event.
  void TitleCommand(const std::string& command);
  int PendingTitleCommand() const { return pendingTitleCommand_; }

 private:
  void designControls();
  // Handlers of the design's events.
  void Flash1_FSCommand(const std::string& command, const std::string& args);
  void Timer1_Timer();      // runs the title command after its 400 ms
  void Form_QueryUnload();  // the window manager's close request
  void showCaptions();

  VeloraApp& app_;
  int pendingTitleCommand_ = kNoCommand;

 public:
  platform::Control& Frame1;
  platform::Control& Image1;
  platform::MoviePlayer& Flash2;
  platform::MoviePlayer& F1;
  platform::MoviePlayer& Flash1;
  platform::Control& Label5;
  platform::Control& Label1;
  platform::Control& Label4;
  platform::Control& Label3;
  platform::Control& Label8;
  platform::Control& Label9;
  platform::Control& Label6;
  platform::Control& Label2;
  platform::Timer& Timer1;
};

namespace title {
// Stores the language number n (n > 0) as Lang in Vek.ini, then reads the
// settings and prepares the content paths again.
void SelectLanguage(VeloraApp& app, int n);
// AppFolder := the program folder, ending in "\".
void ResolveAppFolder(VeloraApp& app);
}  // namespace title

}  // namespace velora
