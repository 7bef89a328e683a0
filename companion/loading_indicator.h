#pragma once
// What the loading-indicator companion (VuRi) shows, read from the loading
// flags the courseware writes to the per-user settings store: application
// "vek\Scriptorium", section "Verb", keys "Visible" and "Nothing", each
// "True" or "False".
#include "platform/services.h"

namespace velora::companion {

enum class IndicatorState {
  Hidden,  // the courseware is idle
  Shown,   // "Visible" is "True": the courseware is busy opening something
  Ended,   // "Nothing" is "True": the courseware has ended; so does the companion
};

IndicatorState ReadIndicatorState(platform::SettingsStore& store);

}  // namespace velora::companion
