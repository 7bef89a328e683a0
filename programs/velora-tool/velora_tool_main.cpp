// velora-tool: the authoring and diagnostic command line.
#include "tools/tool_command.h"

#include <iostream>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "help" || args[0] == "--help") {
    std::cout << "usage: velora-tool COMMAND [ARGS...]\n\ncommands:\n";
    for (const auto& [name, command] : velora::tools::Commands())
      std::cout << "  " << name << "  " << command.usage << "\n";
    return args.empty() ? 2 : 0;
  }
  const auto& commands = velora::tools::Commands();
  auto found = commands.find(args[0]);
  if (found == commands.end()) {
    std::cerr << "velora-tool: unknown command '" << args[0] << "' (try velora-tool help)\n";
    return 2;
  }
  args.erase(args.begin());
  return found->second.run(args);
}
