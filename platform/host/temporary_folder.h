#pragma once
// A fresh folder in the host's temporary folder, removed with everything in
// it when the object goes. Named by digits only: a letter such as q in a
// program folder's path changes what the courseware shows (marked pages are
// known by a q).
#include <filesystem>
#include <string>

namespace velora::platform {

class TemporaryFolder {
 public:
  // stem-PID-N; an empty path when no folder could be made.
  explicit TemporaryFolder(const std::string& stem);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace velora::platform
