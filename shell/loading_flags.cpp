/*
 * Saves each loading flag as the text "True" or "False"; publishing flushes the whole settings
 * store, not one flag.
 */
#include "shell/loading_flags.h"

#include "platform/services.h"
#include "shell/velora_app.h"

namespace velora::shell {

void SetLoadingFlag(VeloraApp& app, const std::string& flag, bool value) {
  app.platform.settings.saveSetting(kFlagApplication, kFlagSection, flag, value ? "True" : "False");
}

void PublishLoadingFlags(VeloraApp& app) { app.platform.settings.flush(); }

}  // namespace velora::shell
