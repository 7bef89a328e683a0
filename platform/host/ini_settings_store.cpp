/*
 * Queues settings in memory and lets one background thread merge them into the INI file in
 * batches. saveSetting adds to pending_ and wakes the writer, which waits until due_, takes the
 * whole batch and writes it with the lock released. flush cuts that wait short and blocks until
 * nothing is queued or being written; getSetting flushes first, so it sees earlier saves.
 */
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

IniSettingsStore::~IniSettingsStore() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  // The writer needs the mutex to drain pending_ before it returns, so the lock must be released
  // by now.
  if (writer_.joinable()) writer_.join();
}

void IniSettingsStore::saveSetting(const std::string& appName, const std::string& section,
                                   const std::string& key, const std::string& value) {
  {
    const std::lock_guard lock(mutex_);
    // Only the first save of a batch sets the deadline, so a steady run of saves can't put the
    // write off: saves at 0, 30 and 39 ms all go out at 40 ms.
    if (pending_.empty()) due_ = std::chrono::steady_clock::now() + kSettle;
    pending_.push_back({SectionName(appName, section), key, value});
    if (!writer_.joinable()) writer_ = std::thread([this] { writeSaves(); });
  }
  changed_.notify_all();
}

std::string IniSettingsStore::getSetting(const std::string& appName, const std::string& section,
                                         const std::string& key, const std::string& defaultValue) {
  flush();
  auto text = ReadHostFile(file_);
  if (!text) return defaultValue;
  std::string value = IniTextValue(*text, SectionName(appName, section), key);
  return value.empty() ? defaultValue : value;
}

void IniSettingsStore::flush() {
  std::unique_lock lock(mutex_);
  if (pending_.empty() && !writing_) return;
  now_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return pending_.empty() && !writing_; });
}

void IniSettingsStore::writeSaves() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    // Nothing pending here means stopping_ ended the wait; saves still queued at the end are
    // written first.
    if (pending_.empty()) return;
    changed_.wait_until(lock, due_, [this] { return stopping_ || now_; });
    std::vector<Save> saves = std::move(pending_);
    pending_.clear();
    // Set before the lock is released: flush would otherwise find pending_ empty and return before
    // the file is written.
    writing_ = true;
    lock.unlock();
    write(saves);
    lock.lock();
    writing_ = false;
    // Saves that came in during the write keep now_ set, so a waiting flush doesn't sit through
    // their delay.
    if (pending_.empty()) now_ = false;
    changed_.notify_all();
  }
}

void IniSettingsStore::write(const std::vector<Save>& saves) {
  auto changed = [&saves](const std::optional<std::string>& text) {
    std::string result = text.value_or("");
    for (const Save& save : saves)
      result = IniTextWithValue(result, save.section, save.key, save.value);
    return result;
  };
  // Saves that leave the file as it was need no write.
  const std::optional<std::string> before = ReadHostFile(file_);
  if (before && changed(before) == *before) return;
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  UpdateHostFileAtomically(file_, changed, Durability::Unsynced);
}

}  // namespace velora::platform
