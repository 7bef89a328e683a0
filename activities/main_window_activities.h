#pragma once
// The page activities of the main lesson window: the command dispatcher that
// WB1's link clicks reach, the writing pen, the exercise panel, the link
// media, the page Flash panel and the sound renaming tool. Form1 owns one and
// reaches it through Form1Activities; the others find it with ActivitiesOf.
//
// Member functions are spread over files by job:
//   page_dispatcher.cpp      navigation interception, fNameFactory, SetFramePic
//   page_panel.cpp      Flash1's commands
//   sound_renaming.cpp  Label9's click
#include <memory>
#include <string>

#include "activities/exercise_panel.h"
#include "activities/link_media.h"
#include "navigation/page_activities.h"
#include "writing/writing_player.h"

namespace velora {
class Form1;
class VeloraApp;
}  // namespace velora

namespace velora::navigation {
struct LinkList;
}
namespace velora::platform {
class Control;
class MediaPlayer;
}  // namespace velora::platform

namespace velora::activities {

// The main window's controls the page command dispatcher works on, beside the
// exercise panel's.
struct DispatcherControls {
  platform::Control& linkNameLabel;    // Label9: the target name of the last link followed
  const navigation::LinkList& links;   // LinkList: the links of the page shown
  platform::MediaPlayer& soundPlayer;  // mp1
};

class MainWindowActivities : public Form1Activities {
 public:
  // Wires WB1's before-navigation, Flash1's commands, Label9's click and,
  // through its parts, the pen's timer and glyph list and the panel's buttons.
  explicit MainWindowActivities(Form1& form);

  // Form1Activities
  void fNameFactory(const std::string& FName) override;
  void SetFramePic(int id) override;
  void StopWriting() override;
  void ShowLinkMedia(const std::string& name) override;

  // Before-navigation of WB1: a link's target becomes a page command.
  void WB1_BeforeNavigate(const std::string& target, bool& cancel);
  // The page Flash panel's command (the argument is not used).
  void Flash1_FSCommand(const std::string& command, const std::string& args);
  void PagePanelCommand(const std::string& command);
  // Label9's click: copies a recorded sound under a new name.
  void Label9_Click();
  void RenameSound();

  writing::WritingPlayer& pen() { return pen_; }
  ExercisePanel& panel() { return panel_; }
  LinkMedia& media() { return media_; }

 private:
  void RunSignCommand(const std::string& FName, int linkIndex);

  Form1& form_;
  VeloraApp& app_;
  DispatcherControls dispatch_;
  ExerciseControls exercise_;
  writing::WritingPlayer pen_;
  ExercisePanel panel_;
  LinkMedia media_;
};

// Installed in every Form1 the program makes.
std::unique_ptr<Form1Activities> MakeMainWindowActivities(Form1& form);

// The activities of a Form1 that has them installed.
MainWindowActivities& ActivitiesOf(Form1& form);

}  // namespace velora::activities
