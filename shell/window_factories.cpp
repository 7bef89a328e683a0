// Every window class of the courseware, by its slot. A window without an
// entry here is not part of this build (loading it gives nothing).
#include "navigation/form1.h"
#include "navigation/form3.h"
#include "shell/form4.h"
#include "shell/velora_app.h"

namespace velora {
namespace {

template <class T>
void Register(VeloraApp& app) {
  app.registerWindow(T::kId, [](VeloraApp& owner) { return std::make_unique<T>(owner); });
}

}  // namespace

void RegisterWindows(VeloraApp& app) {
  Register<Form1>(app);
  Register<Form3>(app);
  Register<Form4>(app);
}

}  // namespace velora
