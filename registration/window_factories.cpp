// Every window class of the courseware, by its slot. A window without an
// entry here is not part of this build (loading it gives nothing).
#include "registration/window_factories.h"
#include "activities/main_window_activities.h"
#include "activities/picture_popup.h"
#include "activities/translation_popup.h"
#include "navigation/lesson_index.h"
#include "navigation/main_window.h"
#include "speaking/speaking_window.h"
#include "title/title_screen.h"
#include "writing/letter_popup.h"
#include "writing/progress_window.h"
#include "writing/tracing_window.h"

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
