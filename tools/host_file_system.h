#pragma once
// For commands that take host files: the file layer with the host's root as
// Z:, so a host path reaches the routines as the Windows path they expect.
#include <optional>
#include <string>

#include "platform/host/drive_map.h"
#include "platform/host/file_system.h"

namespace velora::tools {

inline platform::FileSystem HostRootFileSystem() {
  platform::DriveMap drives;
  drives.set('Z', "/");
  return platform::FileSystem(std::move(drives));
}

// "Z:\..." for a host path, absolute or from the current folder.
inline std::optional<std::string> WindowsPathOf(const platform::FileSystem& files,
                                                const std::string& hostPath) {
  return files.fromHost(hostPath);
}

}  // namespace velora::tools
