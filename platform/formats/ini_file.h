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

// Creates the file when missing; keeps every other line, also those another
// process writes at the same time; replaces the file atomically. False when
// the file could not be written (most callers ignore it, as the courseware
// does).
inline bool WriteIniValue(FileSystem& files, const std::string& file, const std::string& section,
                          const std::string& key, const std::string& value) {
  return files.update(file, [&](const std::optional<std::string>& text) {
    return IniTextWithValue(text.value_or(""), section, key, value);
  });
}

}  // namespace velora::platform
