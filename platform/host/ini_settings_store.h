#pragma once
// The per-user settings store (SaveSetting/GetSetting) as one INI file, so a
// companion program can read it: section "APPNAME\SECTION" (for example
// "[vek\Scriptorium\Verb]"), lines "KEY=VALUE". Names compare without regard
// to case; every save keeps the other lines and replaces the file atomically.
// As with the registry that SaveSetting wrote, a save is not forced to disk
// (a page turn saves twice; waiting on the disk each time cost up to 45 ms):
// a power cut may lose the newest saves, never leave a file partly written.
#include <filesystem>
#include <string>

#include "platform/services.h"

namespace velora::platform {

class IniSettingsStore : public SettingsStore {
 public:
  // UserConfigFolder()/settings.ini
  static std::filesystem::path DefaultFile();

  explicit IniSettingsStore(std::filesystem::path file = DefaultFile());

  void saveSetting(const std::string& appName, const std::string& section, const std::string& key,
                   const std::string& value) override;
  std::string getSetting(const std::string& appName, const std::string& section,
                         const std::string& key, const std::string& defaultValue = "") override;

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace velora::platform
