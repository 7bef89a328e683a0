#include "platform/host/ini_settings_store.h"

#include <system_error>

#include "common/ini_text.h"
#include "platform/host/host_files.h"

namespace velora::platform {
namespace {

std::string SectionName(const std::string& appName, const std::string& section) {
  return appName + "\\" + section;
}

}  // namespace

std::filesystem::path IniSettingsStore::DefaultFile() {
  return UserConfigFolder() / "settings.ini";
}

IniSettingsStore::IniSettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

void IniSettingsStore::saveSetting(const std::string& appName, const std::string& section,
                                   const std::string& key, const std::string& value) {
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  UpdateHostFileAtomically(
      file_,
      [&](const std::optional<std::string>& text) {
        return IniTextWithValue(text.value_or(""), SectionName(appName, section), key, value);
      },
      Durability::Unsynced);
}

std::string IniSettingsStore::getSetting(const std::string& appName, const std::string& section,
                                         const std::string& key, const std::string& defaultValue) {
  auto text = ReadHostFile(file_);
  if (!text) return defaultValue;
  std::string value = IniTextValue(*text, SectionName(appName, section), key);
  return value.empty() ? defaultValue : value;
}

}  // namespace velora::platform
