/*
 * Builds the main window's page activities from the form's controls and routes three control
 * events into them: WB1's navigations to the page dispatcher, Flash1's commands to the page panel
 * and Label9's click to sound renaming. The other functions forward to the pen and the link media,
 * or make and find the object for a form.
 */
#include "activities/main_window_activities.h"

#include "navigation/main_window.h"
#include "platform/toolkit.h"

namespace velora::activities {

// Members are built in the header's order, so exercise_ must stay declared before panel_, which is
// constructed from it.
MainWindowActivities::MainWindowActivities(Form1& form)
    : form_(form),
      app_(form.app()),
      dispatch_{form.Label9, form.LinkList, form.mp1},
      exercise_{form.P5,       form.P2,       form.Picture1, form.Label16, form.Command3,
                form.Command1, form.Command2, form.Command4, form.Flash2},
      pen_(writing::kMainWindowPen,
           writing::WritingControls{form.P2, form.P4, form.Tmr2, form.CB4, &form.Label2, &form.Tx1},
           writing::WritingServices{form.app().state, form.app().platform.files, form.toolkit(),
                                    nullptr}),
      panel_(exercise_, form.app().state, form.toolkit()),
      media_(LinkMediaControls{form.mp1, form.Command4}, form.app(), form, form.contentSession()) {
  // These handlers capture this, so the object must stay alive at its address while the form can
  // raise the events.
  form_.WB1.BeforeNavigate = [this](const std::string& target, bool& cancel) {
    WB1_BeforeNavigate(target, cancel);
  };
  form_.Flash1.FSCommand = [this](const std::string& command, const std::string& args) {
    Flash1_FSCommand(command, args);
  };
  form_.Label9.Click = [this] { Label9_Click(); };
}

void MainWindowActivities::Flash1_FSCommand(const std::string& command, const std::string&) {
  PagePanelCommand(command);
}

void MainWindowActivities::Label9_Click() { RenameSound(); }

void MainWindowActivities::StopWriting() { pen_.StopWriting(); }

void MainWindowActivities::ShowLinkMedia(const std::string& name) { media_.ShowLinkMedia(name); }

std::unique_ptr<Form1Activities> MakeMainWindowActivities(Form1& form) {
  return std::make_unique<MainWindowActivities>(form);
}

MainWindowActivities& ActivitiesOf(Form1& form) {
  // The cast is unchecked: the form's installed activities must be a MainWindowActivities.
  return static_cast<MainWindowActivities&>(*form.activities());
}

}  // namespace velora::activities
