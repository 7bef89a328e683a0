// velora-tool strokes FILE: what ReadStrokeFile makes of a stroke file.
// Prints "missing"; or "rejected: Unknown Format"; or "rejected: Error", then
// "count K" and the K - 1 points the table holds, one "X Y" a line; or
// "loaded N" and the N points. Subcommands: see strokes_command.h.
#include <iostream>
#include <memory>

#include "common/session_state.h"
#include "platform/message_box.h"
#include "tools/host_file_system.h"
#include "tools/last_message_box.h"
#include "tools/strokes_command.h"
#include "writing/stroke_file.h"

namespace velora::tools {
namespace {

void PrintPoints(const SessionState& state, int32_t count) {
  for (int32_t i = 1; i <= count; ++i)
    std::cout << state.StrokePoints[i].X << ' ' << state.StrokePoints[i].Y << '\n';
}

int ReadOne(const std::string& hostPath) {
  const platform::FileSystem files = HostRootFileSystem();
  const std::optional<std::string> path = WindowsPathOf(files, hostPath);
  auto state = std::make_unique<SessionState>();
  LastMessageBox message;
  const writing::StrokeFileOutcome outcome =
      path ? writing::ReadStrokeFile(*path, files, message, *state)
           : writing::StrokeFileOutcome::Missing;
  switch (outcome) {
    case writing::StrokeFileOutcome::Missing:
      std::cout << "missing\n";
      break;
    case writing::StrokeFileOutcome::Rejected:
      std::cout << "rejected: " << message.text << '\n';
      if (message.text == "Error") {
        std::cout << "count " << state->StrokePointCount << '\n';
        PrintPoints(*state, state->StrokePointCount - 1);
      }
      break;
    case writing::StrokeFileOutcome::Loaded:
      std::cout << "loaded " << state->StrokePointCount << '\n';
      PrintPoints(*state, state->StrokePointCount);
      break;
  }
  return 0;
}

int RunStrokes(const std::vector<std::string>& args) {
  if (!args.empty() && StrokesSubcommands().commands.count(args[0]))
    return RunCommand(StrokesSubcommands(), args);
  if (args.size() != 1) {
    UsageError("strokes");
    std::cerr << TableUsage(StrokesSubcommands());
    return 2;
  }
  return ReadOne(args[0]);
}

ToolCommandRegistration reg("strokes", "FILE | SUBCOMMAND ARGS...", RunStrokes);

}  // namespace
}  // namespace velora::tools
