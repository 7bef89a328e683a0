// velora-tool play SCRIPT: runs the courseware headless from a script.
#include <iostream>

#include "tools/play/play_script.h"
#include "tools/tool_command.h"

namespace velora::tools {
namespace {

int Play(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    return UsageError("play");
  }
  return RunPlayScript(args[0], std::cout, std::cerr);
}

ToolCommandRegistration reg("play", "SCRIPT  run Velora headless from a script (docs/play.md)",
                            Play);

}  // namespace
}  // namespace velora::tools
