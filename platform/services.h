#pragma once
// Platform services besides the window toolkit.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace velora::platform {

// The per-user settings store (SaveSetting/GetSetting): where the courseware
// writes the loading flags its companion reads. A store may reach other
// programs a little after a save (getSetting always sees it); flush returns
// once every save so far is where they read it.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual void saveSetting(const std::string& appName, const std::string& section,
                           const std::string& key, const std::string& value) = 0;
  virtual std::string getSetting(const std::string& appName, const std::string& section,
                                 const std::string& key, const std::string& defaultValue = "") = 0;
  // A store that writes at once needs nothing here.
  virtual void flush() {}
};

// Pixel size of the screen, changed while the program runs and set back; not
// stored for later log-ons.
class DisplayMode {
 public:
  virtual ~DisplayMode() = default;
  virtual std::vector<std::pair<int, int>> modes() = 0;
  virtual std::pair<int, int> current() = 0;
  // Result as the system gave it; callers may ignore it.
  virtual bool change(int widthPx, int heightPx) = 0;
};

// Starting programs and the shell's default action for a file. Paths are
// Windows paths; the implementation maps them through the file layer. A .bat
// file runs with /bin/sh.
class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  // commandLine: program path, then arguments separated by spaces.
  virtual bool start(const std::string& commandLine, ShowStyle style) = 0;
  virtual bool shellOpen(const std::string& path, ShowStyle style) = 0;
};

// The multimedia command-string interface (mciSendString/mciGetErrorString):
// exactly the strings the courseware sends. 0 is success.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual uint32_t sendString(const std::string& command, std::string& reply) = 0;
  virtual std::string errorString(uint32_t code) = 0;
};

}  // namespace velora::platform
