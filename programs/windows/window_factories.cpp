// Every window class of the courseware, by its slot. A window without an
// entry here is not part of this build (loading it gives nothing).
#include "programs/windows/window_factories.h"
#include "activities/form5.h"
#include "activities/form6.h"
#include "activities/main_window_activities.h"
#include "navigation/form1.h"
#include "navigation/form3.h"
#include "shell/form4.h"
#include "speaking/frm_new.h"
#include "writing/form2.h"
#include "writing/frm_progress.h"
#include "writing/frm_trace.h"

namespace velora {
namespace {

template <class T>
void Register(VeloraApp& app) {
  app.registerWindow(T::kId, [](VeloraApp& owner) { return std::make_unique<T>(owner); });
}

}  // namespace

void RegisterWindows(VeloraApp& app) {
  app.registerWindow(Form1::kId, [](VeloraApp& owner) {
    auto form = std::make_unique<Form1>(owner);
    form->setActivities(activities::MakeMainWindowActivities(*form));
    return form;
  });
  Register<Form2>(app);
  Register<Form3>(app);
  Register<Form4>(app);
  Register<Form5>(app);
  Register<Form6>(app);
  Register<frmNew>(app);
  Register<frmTrace>(app);
  Register<frmProgress>(app);
}

}  // namespace velora
