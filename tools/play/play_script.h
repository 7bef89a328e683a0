#pragma once
// Scripted runs of the courseware on the headless toolkit (velora-tool play).
// The commands are described in docs/play.md.
#include <iosfwd>
#include <string>

namespace velora::tools {

// Runs the script at scriptPath, printing to out and script errors to err.
// 0 when the script ran to its end, 2 on a script error.
int RunPlayScript(const std::string& scriptPath, std::ostream& out, std::ostream& err);

}  // namespace velora::tools
