#pragma once
// "velora-tool course SUBCOMMAND ARGS...": authoring steps of a course; each
// subcommand lives in a tools/course/course_*.cpp file and registers itself here.
#include "tools/tool_command.h"

namespace velora::tools {

CommandTable& CourseSubcommands();

}  // namespace velora::tools
