// velora-tool: the authoring and diagnostic command line.
#include <iostream>

#include "tools/tool_command.h"

int main(int argc, char** argv) {
  using namespace velora::tools;
  // The program's own name is left out, so args[0] is the command. No command prints the usage
  // with status 2, asking for help with 0.
  const ToolArgs args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "help" || args[0] == "--help") {
    std::cout << "usage: velora-tool COMMAND [ARGS...]  (velora-tool COMMAND --help)\n\n"
              << TableUsage(Commands());
    return args.empty() ? 2 : 0;
  }
  return RunCommand(Commands(), args);
}
