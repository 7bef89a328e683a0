#pragma once
// Temporary folders of a scripted run: removed with everything in them when
// the run ends, also when it is ended by SIGINT or SIGTERM.
#include <filesystem>
#include <string>

namespace velora::tools {

class TemporaryFolder {
 public:
  // A fresh folder in the system's temporary folder, named STEM-PID-N. Named
  // by digits only: a letter such as q in the program's path would change what
  // the program shows (marked pages are known by a q). Throws
  // std::runtime_error when none can be made.
  explicit TemporaryFolder(const std::string& stem);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  int slot_ = -1;  // its entry among the folders the signal handler removes
};

}  // namespace velora::tools
