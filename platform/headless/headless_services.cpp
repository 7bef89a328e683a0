/*
 * Keeps settings, display mode and program launches as in-memory records. Settings and display
 * state can be read back, while program launches are only listed and reported as started. Records
 * take their number from one shared counter, which lets lists held by different objects be merged
 * by order.
 */
#include "platform/headless/headless_services.h"

#include "platform/headless/headless_toolkit.h"

namespace velora::platform::headless {

uint64_t NextEventOrder() {
  // One counter for the whole process, starting at 1 and not reset between toolkits, so compare
  // orders and don't expect fixed values.
  static uint64_t next = 0;
  return ++next;
}

void MemorySettingsStore::saveSetting(const std::string& appName, const std::string& section,
                                      const std::string& key, const std::string& value) {
  values_[{appName, section, key}] = value;
  writes_.push_back(Write{appName, section, key, value});
}

std::string MemorySettingsStore::getSetting(const std::string& appName, const std::string& section,
                                            const std::string& key,
                                            const std::string& defaultValue) {
  auto found = values_.find({appName, section, key});
  return found == values_.end() ? defaultValue : found->second;
}

HeadlessDisplayMode::HeadlessDisplayMode(HeadlessToolkit& toolkit, int widthPx, int heightPx)
    : toolkit_(toolkit) {
  setCurrent(widthPx, heightPx);
}

void HeadlessDisplayMode::setCurrent(int widthPx, int heightPx) {
  current_ = {widthPx, heightPx};
  bool listed = false;
  for (const auto& mode : modes_) listed = listed || mode == current_;
  // An unlisted start size joins the list, so a program can return to it: after starting at 1152
  // by 864, changing to 640 by 480 and back succeeds both times.
  if (!listed) modes_.push_back(current_);
  toolkit_.setScreenPixels(widthPx, heightPx);
}

bool HeadlessDisplayMode::change(int widthPx, int heightPx) {
  // Recorded before the lookup, so refused requests are listed too.
  changes_.push_back({widthPx, heightPx});
  changeOrders_.push_back(NextEventOrder());
  for (const auto& mode : modes_) {
    if (mode == std::pair{widthPx, heightPx}) {
      current_ = mode;
      toolkit_.setScreenPixels(widthPx, heightPx);
      return true;
    }
  }
  return false;
}

bool RecordingProgramRunner::start(const std::string& commandLine, ShowStyle style) {
  runs_.push_back(Run{false, commandLine, style});
  return true;
}

bool RecordingProgramRunner::shellOpen(const std::string& path, ShowStyle style) {
  runs_.push_back(Run{true, path, style});
  return true;
}

}  // namespace velora::platform::headless
