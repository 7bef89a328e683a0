#pragma once
// ReadIniValue and WriteIniValue: INI files named by Windows paths.
#include <string>

#include "common/ini_text.h"
#include "platform/host/file_system.h"

namespace velora::platform {

// "" when the key or the file is missing.
inline std::string ReadIniValue(const FileSystem& files, const std::string& file,
                                const std::string& section, const std::string& key) {
  auto text = files.readAll(file);
  return text ? IniTextValue(*text, section, key) : std::string();
}

// Creates the file when missing; keeps every other line; replaces the file
// atomically. A failure is ignored, as the courseware ignores it.
inline void WriteIniValue(FileSystem& files, const std::string& file, const std::string& section,
                          const std::string& key, const std::string& value) {
  auto text = files.readAll(file);
  files.writeAll(file, IniTextWithValue(text.value_or(""), section, key, value));
}

}  // namespace velora::platform
