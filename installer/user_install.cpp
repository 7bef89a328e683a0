/*
 * Drives the installer window through its steps without a user, and carries one ini section across
 * a reinstall: the settings are read into a list before the new copy is written, and merged into
 * the new file afterwards.
 */
#include "installer/user_install.h"

#include "common/ini_text.h"
#include "common/path_helpers.h"
#include "installer/install_tables.h"
#include "platform/host/file_system.h"

namespace velora::installer {
namespace {

constexpr char kSection[] = "VekSetting";

}  // namespace

bool InstallSilently(SetupWindow& window, const std::function<void(int ms)>& passTime) {
  window.Load();
  window.Command1.Click();
  // One call for each timer phase. The click alone does not finish the installation, so a passTime
  // that does nothing makes the result false.
  passTime(9000);
  passTime(2000);
  window.Check1.setValue(0);
  return window.Label2.caption() == kInstalledStatus;
}

KeptSettings InstalledSettings(const platform::FileSystem& files) {
  KeptSettings kept;
  const auto text = files.readAll(std::string(kSettingsFile));
  if (!text) return kept;
  for (const std::string& key : IniTextKeys(*text, kSection))
    if (!EqualsIgnoringCase(key, "URLPath"))
      kept.emplace_back(key, IniTextValue(*text, kSection, key));
  return kept;
}

void RestoreSettings(platform::FileSystem& files, const KeptSettings& settings) {
  // One read-change-write of the file for all of them.
  files.update(std::string(kSettingsFile), [&](const std::optional<std::string>& text) {
    // Keys found only in the new file stay: Lang=2 kept over a file with Lang=1 and RealMode=true
    // gives Lang=2 and RealMode=true.
    std::string kept = text.value_or("");
    for (const auto& [key, value] : settings) kept = IniTextWithValue(kept, kSection, key, value);
    return kept;
  });
}

}  // namespace velora::installer
