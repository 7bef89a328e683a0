#pragma once
// Where a course checker reads content from: the route the program folder's
// settings choose (a local content root, a URL, or the pack archives).
#include <memory>
#include <optional>
#include <string>

#include "platform/host/file_system.h"

namespace velora::tools {

class ContentSource {
 public:
  virtual ~ContentSource() = default;
  // relative: a path under the content root with "/" separators ("m1/x.s").
  // A failed read leaves why in lastFailure().
  virtual std::optional<std::string> read(const std::string& relative) = 0;
  virtual std::string describe() const = 0;
  const std::string& lastFailure() const { return failure_; }

 protected:
  std::string failure_;
};

// The route of a program folder: RealMode false is the pack route; otherwise
// URLPath is a drive path (copy route) or anything else (a URL).
// appFolder: the program folder as a Windows path, without a closing "\".
std::unique_ptr<ContentSource> MakeContentSource(platform::FileSystem& files,
                                                 const std::string& appFolder, bool realMode,
                                                 const std::string& contentRoot);

}  // namespace velora::tools
