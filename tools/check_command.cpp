// velora-tool check APPFOLDER: the course linter. Reads the program folder's
// settings and checks it and the content they point at (local folder, URL or
// packs); prints errors, warnings and a summary; exit status 1 on errors.
#include <iostream>

#include "tools/course/course_check.h"
#include "tools/host_file_system.h"
#include "tools/tool_command.h"

namespace velora::tools {
namespace {

int RunCheck(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    return UsageError("check");
  }
  platform::FileSystem files = HostRootFileSystem();
  auto folder = WindowsPathOf(files, args[0]);
  if (!folder || !files.folderExists(*folder)) {
    std::cerr << "check: no folder " << args[0] << "\n";
    return 2;
  }
  while (folder->size() > 3 && folder->back() == '\\') folder->pop_back();
  return CheckCourse(files, *folder, std::cout).errors == 0 ? 0 : 1;
}

ToolCommandRegistration reg("check", "APPFOLDER  check a course as an author would", RunCheck);

}  // namespace
}  // namespace velora::tools
