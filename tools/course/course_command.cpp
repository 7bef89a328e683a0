// velora-tool course SUBCOMMAND ARGS...
#include "tools/course/course_command.h"

namespace velora::tools {

CommandTable& CourseSubcommands() {
  // A function-local static is built on first call, so a subcommand registering during static
  // initialization finds the table ready whatever order the source files initialize in.
  static CommandTable table{"velora-tool course", {}};
  return table;
}

namespace {

int RunCourse(const ToolArgs& args) { return RunCommand(CourseSubcommands(), args); }

ToolCommandRegistration reg("course", "SUBCOMMAND ARGS...  authoring steps (velora-tool course)",
                            RunCourse);

}  // namespace
}  // namespace velora::tools
