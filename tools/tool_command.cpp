/*
 * Finds a command by name in a table and runs it with the words after that name. Tables are filled
 * by registration objects while static objects are constructed; RunCommand later picks the entry
 * and answers a leading help flag itself, without calling the command. Usage lines come from one
 * helper, so help, errors and listings read alike.
 */
#include "tools/tool_command.h"

#include <iostream>

namespace velora::tools {
namespace {

std::string UsageLine(const CommandTable& table, const std::string& name,
                      const ToolCommand& command) {
  return table.lead + " " + name + (command.usage.empty() ? "" : " " + command.usage);
}

}  // namespace

CommandTable& Commands() {
  // Built on the first call, so registrations in other files find it whatever the order of static
  // construction.
  static CommandTable table{"velora-tool", {}};
  return table;
}

std::string TableUsage(const CommandTable& table) {
  std::string text;
  for (const auto& [name, command] : table.commands) text += UsageLine(table, name, command) + "\n";
  return text;
}

int RunCommand(const CommandTable& table, const ToolArgs& args) {
  auto found = args.empty() ? table.commands.end() : table.commands.find(args[0]);
  if (found == table.commands.end()) {
    if (!args.empty()) std::cerr << table.lead << ": unknown command '" << args[0] << "'\n";
    std::cerr << "usage:\n" << TableUsage(table);
    return 2;
  }
  const ToolArgs rest(args.begin() + 1, args.end());
  if (!rest.empty() && (rest[0] == "--help" || rest[0] == "-h")) {
    std::cout << "usage: " << UsageLine(table, found->first, found->second) << "\n";
    return 0;
  }
  return found->second.run(rest);
}

int UsageError(const CommandTable& table, const std::string& name) {
  auto found = table.commands.find(name);
  // An unknown name prints nothing and still gives 2.
  if (found != table.commands.end())
    std::cerr << "usage: " << UsageLine(table, name, found->second) << "\n";
  return 2;
}

}  // namespace velora::tools
