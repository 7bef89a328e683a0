#pragma once
// Registry of velora-tool commands. Each command family lives in its own file
// and registers itself with a static ToolCommandRegistration.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velora::tools {

struct ToolCommand {
  std::string usage;
  std::function<int(const std::vector<std::string>& args)> run;
};

inline std::map<std::string, ToolCommand>& Commands() {
  static std::map<std::string, ToolCommand> commands;
  return commands;
}

struct ToolCommandRegistration {
  ToolCommandRegistration(const std::string& name, std::string usage,
                          std::function<int(const std::vector<std::string>&)> run) {
    Commands()[name] = ToolCommand{std::move(usage), std::move(run)};
  }
};

}  // namespace velora::tools
