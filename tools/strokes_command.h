#pragma once
// "velora-tool strokes": "strokes FILE" reads a stroke file; other files add
// subcommands ("strokes NAME ARGS...") with a static
// StrokesSubcommandRegistration. A subcommand name wins over a file of that
// name (write "./NAME" for the file).
#include <map>
#include <string>

#include "tools/tool_command.h"

namespace velora::tools {

inline std::map<std::string, ToolCommand>& StrokesSubcommands() {
  static std::map<std::string, ToolCommand> subcommands;
  return subcommands;
}

struct StrokesSubcommandRegistration {
  StrokesSubcommandRegistration(const std::string& name, std::string usage,
                                std::function<int(const std::vector<std::string>&)> run) {
    StrokesSubcommands()[name] = ToolCommand{std::move(usage), std::move(run)};
  }
};

}  // namespace velora::tools
