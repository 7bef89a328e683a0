#pragma once
// The per-user settings store (SaveSetting/GetSetting) as one INI file, so a
// companion program can read it: section "APPNAME\SECTION" (for example
// "[vek\Scriptorium\Verb]"), lines "KEY=VALUE". Names compare without regard
// to case; every write keeps the other lines and replaces the file atomically.
//
// Saves are written by a thread of the store's own, off the caller's path, at
// most kSettle after the first of them: the saves made meanwhile go to the
// file in one write, and none at all when they leave it as it was (a page
// turn's busy flag, "True" then "False"). The companion polls the file more
// slowly than that. As with the registry that SaveSetting wrote, a write is
// not forced to disk: a power cut may lose the newest saves, never leave a
// file partly written.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services.h"

namespace velora::platform {

class IniSettingsStore : public SettingsStore {
 public:
  static constexpr std::chrono::milliseconds kSettle{40};

  // UserConfigFolder()/settings.ini
  static std::filesystem::path DefaultFile();

  explicit IniSettingsStore(std::filesystem::path file = DefaultFile());
  // Writes what is still to be written.
  ~IniSettingsStore() override;
  IniSettingsStore(const IniSettingsStore&) = delete;
  IniSettingsStore& operator=(const IniSettingsStore&) = delete;

  void saveSetting(const std::string& appName, const std::string& section, const std::string& key,
                   const std::string& value) override;
  std::string getSetting(const std::string& appName, const std::string& section,
                         const std::string& key, const std::string& defaultValue = "") override;
  void flush() override;

  const std::filesystem::path& file() const { return file_; }

 private:
  struct Save {
    std::string section, key, value;
  };
  void writeSaves();
  void write(const std::vector<Save>& saves);

  std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Save> pending_;  // in the order saved
  std::chrono::steady_clock::time_point due_;
  bool writing_ = false;
  bool now_ = false;  // a flush waits
  bool stopping_ = false;
  std::thread writer_;  // started by the first save
};

}  // namespace velora::platform
