#pragma once
// The installer's window: "Install" copies the program and the local data
// into C:\Pelmaro, installs the display fonts and starts the registration
// batch; Timer1 then writes the content root and the shortcuts (tag "1") and
// finishes (tag "2"); the exit button ends the installer, starting the
// courseware when the check box is ticked. Every step of the installation
// passes over its own failure silently.
#include <string>

#include "platform/control.h"
#include "platform/install_services.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace velora::platform {
class FileSystem;
class ProgramRunner;
}  // namespace velora::platform

namespace velora::installer {

using platform::InstallServices;
using platform::SpecialFolder;

class SetupWindow : public platform::Window {
 public:
  // ownFolder: the installer's own folder as a Windows path ("D:\", "D:\cd").
  SetupWindow(platform::Toolkit& toolkit, platform::FileSystem& files,
              platform::ProgramRunner& programs, InstallServices& services, std::string ownFolder);

  void Load() override;

  platform::Control& Label1;
  platform::Control& Label3;
  platform::Control& Label5;
  platform::Control& Label2;  // status line
  platform::Control& Label4;  // progress line
  platform::Control& Line1_0;
  platform::Control& Line1_1;
  platform::Control& Check1;
  platform::Control& Command1;
  platform::Control& Command2;
  platform::ListControl& File1;
  platform::Timer& Timer1;

 private:
  void Command1_Click();
  void Command2_Click();
  void Check1_Click();
  void Timer1_Timer();
  // Escape cancels: it ends the installer, starting nothing, whenever the exit
  // button could be pressed (beyond the classic window, which took no keys).
  void Form_KeyDown(int keyCode);

  // The "Install" run, in order.
  void setStatus(const std::string& text);
  void CopyInstallFolders();
  void CopyFolderFiles(const std::string& sourceFolder, const std::string& targetFolder);
  void FixUpProgramFiles();
  void InstallFonts();
  void StartRegistration();

  // The delayed phases.
  void CreateShortcuts();
  void FinishInstallation();

  platform::FileSystem& files_;
  platform::ProgramRunner& programs_;
  InstallServices& services_;
  std::string ownFolder_;
  std::string mediumRoot_;
};

}  // namespace velora::installer
