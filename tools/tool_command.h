#pragma once
// Registry of velora-tool commands. Each command family lives in its own file
// and registers itself with a static ToolCommandRegistration; families with
// subcommands ("course", "strokes") keep a table of their own. A command's
// usage is written once, at its registration: `velora-tool NAME --help`
// prints it, and UsageError prints it when the arguments do not fit.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velora::tools {

using ToolArgs = std::vector<std::string>;

struct ToolCommand {
  std::string usage;  // the arguments, then optionally two spaces and what it does
  std::function<int(const ToolArgs& args)> run;
};

// Commands by name, with the words that lead to them ("velora-tool",
// "velora-tool course").
struct CommandTable {
  std::string lead;
  std::map<std::string, ToolCommand> commands;
};

CommandTable& Commands();

// Runs args[0] of the table with the rest: "--help" or "-h" as the first
// argument prints the command's usage to stdout instead. An unknown or
// missing name prints the table's usage and gives 2.
int RunCommand(const CommandTable& table, const ToolArgs& args);

// Prints "usage: LEAD NAME USAGE" of a command to stderr; gives 2 (the exit
// status of a command line that does not fit).
int UsageError(const CommandTable& table, const std::string& name);
inline int UsageError(const std::string& name) { return UsageError(Commands(), name); }

// Every command of the table, one "LEAD NAME USAGE" line each.
std::string TableUsage(const CommandTable& table);

struct ToolCommandRegistration {
  ToolCommandRegistration(CommandTable& table, const std::string& name, std::string usage,
                          std::function<int(const ToolArgs&)> run) {
    table.commands[name] = ToolCommand{std::move(usage), std::move(run)};
  }
  ToolCommandRegistration(const std::string& name, std::string usage,
                          std::function<int(const ToolArgs&)> run)
      : ToolCommandRegistration(Commands(), name, std::move(usage), std::move(run)) {}
};

}  // namespace velora::tools
