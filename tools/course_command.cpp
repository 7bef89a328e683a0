// velora-tool course SUBCOMMAND ARGS...: authoring steps of a course; each
// subcommand lives in its own tools/course_*.cpp file.
#include <iostream>

#include "tools/tool_command.h"

namespace velora::tools {

std::map<std::string, ToolCommand>& CourseSubcommands() {
  static std::map<std::string, ToolCommand> subcommands;
  return subcommands;
}

namespace {

int RunCourse(const std::vector<std::string>& args) {
  const auto& subcommands = CourseSubcommands();
  auto found = args.empty() ? subcommands.end() : subcommands.find(args[0]);
  if (found == subcommands.end()) {
    const char* lead = "usage: ";
    for (const auto& [name, command] : subcommands) {
      std::cerr << lead << "velora-tool course " << command.usage << "\n";
      lead = "       ";
    }
    return 2;
  }
  return found->second.run({args.begin() + 1, args.end()});
}

ToolCommandRegistration reg("course", "packs CONTENT DATA | specimen FONT OUT.ppm", RunCourse);

}  // namespace
}  // namespace velora::tools
