#pragma once
// "velora-tool strokes": "strokes FILE" reads a stroke file; other files add
// subcommands ("strokes NAME ARGS...") by registering in StrokesSubcommands().
// A subcommand name wins over a file of that name (write "./NAME" for the
// file).
#include "tools/tool_command.h"

namespace velora::tools {

inline CommandTable& StrokesSubcommands() {
  static CommandTable table{"velora-tool strokes", {}};
  return table;
}

}  // namespace velora::tools
