#pragma once
// The course linter: checks a program folder and the content its settings
// point at, the way the courseware will use them.
#include <ostream>
#include <string>

#include "platform/host/file_system.h"

namespace velora::tools {

struct CheckSummary {
  int lessons = 0;
  int pages = 0;
  int links = 0;
  int pictures = 0;
  int strokeFiles = 0;
  int traceFiles = 0;
  int errors = 0;
  int warnings = 0;
};

// appFolder: the program folder as a Windows path (no closing "\"). Writes
// "error: ...", "warning: ..." and "note: ..." lines, then a summary line.
CheckSummary CheckCourse(platform::FileSystem& files, const std::string& appFolder,
                         std::ostream& out);

}  // namespace velora::tools
