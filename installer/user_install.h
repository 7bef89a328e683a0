#pragma once
// The per-user installation a package starts with: Setup's own steps, run to
// their end with no window shown and nothing asked. An update over an earlier
// copy keeps the settings that copy had.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "installer/setup_window.h"

namespace velora::installer {

// "Install", then both timer phases; passTime(ms) lets that much time pass.
// True when the installer's status line says the program is installed. The
// window is left as the user leaves it with the box unticked: nothing starts.
bool InstallSilently(SetupWindow& window, const std::function<void(int ms)>& passTime);

// The installed copy's settings (every key of "VekSetting" but the content
// root, which the installer writes), to be written back over a new copy.
using KeptSettings = std::vector<std::pair<std::string, std::string>>;
KeptSettings InstalledSettings(const platform::FileSystem& files);
void RestoreSettings(platform::FileSystem& files, const KeptSettings& settings);

}  // namespace velora::installer
