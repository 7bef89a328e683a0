#pragma once
// The composition root: how each window of the courseware is made.
#include "shell/velora_app.h"

namespace velora {

// Registers every window class this build has; every program calls it once
// after making its VeloraApp.
void RegisterWindows(VeloraApp& app);

}  // namespace velora
