/*
 * Finds the running program's folder through the Linux link /proc/self/exe and has the drive map
 * turn it into a Windows path.
 */
#include "platform/host/program_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/host/file_system.h"

namespace velora::platform {

std::optional<std::string> ProgramFolder(const FileSystem& files) {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return files.fromHost(program.parent_path());
}

}  // namespace velora::platform
