#pragma once
// Headless platform services: everything recorded, nothing touches the host.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace velora::platform::headless {

class HeadlessToolkit;

// A number that grows with every record made by the headless services, the
// toolkit's boxes and the media engines, so that records kept in separate
// lists can be put back in the order they happened.
uint64_t NextEventOrder();

// The per-user settings store, in memory; every write is kept in order.
class MemorySettingsStore : public SettingsStore {
 public:
  struct Write {
    std::string appName, section, key, value;
    uint64_t order = NextEventOrder();
  };
  void saveSetting(const std::string& appName, const std::string& section, const std::string& key,
                   const std::string& value) override;
  std::string getSetting(const std::string& appName, const std::string& section,
                         const std::string& key, const std::string& defaultValue) override;
  const std::vector<Write>& writes() const { return writes_; }

 private:
  std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;
  std::vector<Write> writes_;
};

// The display mode as recorded state. A change to a listed mode succeeds and
// resizes the toolkit's screen; any other size fails and changes nothing.
class HeadlessDisplayMode : public DisplayMode {
 public:
  HeadlessDisplayMode(HeadlessToolkit& toolkit, int widthPx, int heightPx);
  std::vector<std::pair<int, int>> modes() override { return modes_; }
  std::pair<int, int> current() override { return current_; }
  bool change(int widthPx, int heightPx) override;

  // Resets the screen (before start-up): the current mode and the toolkit's screen.
  void setCurrent(int widthPx, int heightPx);
  // Every change asked for, in order, and the event order of each.
  const std::vector<std::pair<int, int>>& changes() const { return changes_; }
  const std::vector<uint64_t>& changeOrders() const { return changeOrders_; }

 private:
  HeadlessToolkit& toolkit_;
  std::pair<int, int> current_;
  std::vector<std::pair<int, int>> modes_{{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
  std::vector<std::pair<int, int>> changes_;
  std::vector<uint64_t> changeOrders_;
};

// Programs started and files opened with the shell, recorded, never run.
class RecordingProgramRunner : public ProgramRunner {
 public:
  struct Run {
    bool shellOpen = false;
    std::string path;  // command line, or the file opened
    ShowStyle style = ShowStyle::Normal;
    uint64_t order = NextEventOrder();
  };
  bool start(const std::string& commandLine, ShowStyle style) override;
  bool shellOpen(const std::string& path, ShowStyle style) override;
  const std::vector<Run>& runs() const { return runs_; }

 private:
  std::vector<Run> runs_;
};

}  // namespace velora::platform::headless
