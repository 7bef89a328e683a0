#pragma once
// Folders of a run that go also when the run is ended by SIGINT or SIGTERM:
// the handler removes them (symbolic links are removed, never followed) and
// then ends the process as the signal would have.
#include <filesystem>

namespace velora::tools {

class RemovedOnInterrupt {
 public:
  // An empty path registers nothing. At most eight folders at a time.
  explicit RemovedOnInterrupt(const std::filesystem::path& folder);
  ~RemovedOnInterrupt();
  RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
  RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;

 private:
  int slot_ = -1;
};

}  // namespace velora::tools
