/*
 * Turns two stored text flags into one state. "Nothing" is tested first, so it wins over
 * "Visible"; a key that was never written counts as "False".
 */
#include "companion/loading_indicator.h"

namespace velora::companion {
namespace {

constexpr char kApplication[] = "vek\\Scriptorium";
constexpr char kSection[] = "Verb";

bool FlagIsTrue(platform::SettingsStore& store, const char* key) {
  return store.getSetting(kApplication, kSection, key, "False") == "True";
}

}  // namespace

IndicatorState ReadIndicatorState(platform::SettingsStore& store) {
  if (FlagIsTrue(store, "Nothing")) return IndicatorState::Ended;
  return FlagIsTrue(store, "Visible") ? IndicatorState::Shown : IndicatorState::Hidden;
}

}  // namespace velora::companion
