#pragma once
// For tests: a fresh host folder removed again at the end of the test, and a
// file system whose drives C: and D: lie inside it.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/host/file_system.h"
#include "platform/host/temporary_folder.h"

namespace velora::testing {

class TempFolder {
 public:
  TempFolder() : folder_("velora-test") {}

  const std::filesystem::path& path() const { return folder_.path(); }

  // Writes a host file below the folder, creating its folders.
  std::filesystem::path write(const std::string& relative, std::string_view bytes) const {
    std::filesystem::path file = path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

  std::filesystem::path folder(const std::string& relative) const {
    std::filesystem::create_directories(path() / relative);
    return path() / relative;
  }

 private:
  platform::TemporaryFolder folder_;
};

// C: = temp/c, D: = temp/d (both created), Z: = /.
inline platform::FileSystem TestFileSystem(const TempFolder& temp) {
  platform::DriveMap drives;
  drives.set('C', temp.folder("c"));
  drives.set('D', temp.folder("d"));
  drives.set('Z', "/");
  return platform::FileSystem(std::move(drives));
}

inline std::string HostText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace velora::testing
