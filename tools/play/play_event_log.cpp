/*
 * Formats the headless platform's records as text and merges them into one timeline. A formatter
 * for each kind of record makes its line, and the play command's reports on a single kind use the
 * same formatters, so both show the same text. EventsAfter walks the recorders one after the
 * other, drops what is not newer than the given order number, and sorts the rest. Nothing is
 * remembered here: the caller keeps the last order number it has seen.
 */
#include "tools/play/play_event_log.h"

#include <algorithm>

#include "platform/headless/headless_media.h"
#include "platform/headless/headless_platform.h"
#include "platform/media_player.h"
#include "shell/loading_flags.h"
#include "shell/velora_app.h"
#include "tools/play/play_readout.h"

namespace velora::tools {

using namespace platform::headless;

std::string FlagLine(const MemorySettingsStore::Write& write) {
  // Both the application and the section must match; any other write is printed with both names in
  // front of its key.
  const bool loadingFlag =
      write.appName == shell::kFlagApplication && write.section == shell::kFlagSection;
  return (loadingFlag ? "flag " : "setting " + write.appName + "\\" + write.section + " ") +
         write.key + " = " + write.value;
}

std::string ProgramLine(const RecordingProgramRunner::Run& run) {
  // Indexed by the numeric value of the run style, so the names must stay in the order of that
  // enum and cover all of its values.
  static const char* kStyles[] = {"hidden", "normal", "minimized", "maximized",
                                  "minimized-nofocus"};
  return std::string(run.shellOpen ? "open " : "start ") + Quote(run.path) + " " +
         kStyles[static_cast<int>(run.style)];
}

std::string DisplayChangeLine(const std::pair<int, int>& size) {
  return "display change " + std::to_string(size.first) + "x" + std::to_string(size.second);
}

std::string BoxLine(const ShownBox& box) {
  // Only an input box shows its answer; for a message box the line holds the text alone.
  if (box.input) return "input \"" + box.text + "\" -> \"" + box.answer + "\"";
  return "message \"" + box.text + "\"";
}

std::string SoundLine(const HeadlessAudioDevice::Sent& sent) {
  return "sound " + Quote(sent.command) + " -> " + std::to_string(sent.result);
}

std::vector<LoggedEvent> EventsAfter(HeadlessPlatform& platform, VeloraApp* app, uint64_t after) {
  std::vector<LoggedEvent> events;
  auto add = [&](uint64_t order, std::string line) {
    // Strictly greater, so a caller can pass the order of the last event it printed: with 7, event
    // 7 is left out and event 8 is kept.
    if (order > after) events.push_back({order, std::move(line)});
  };
  for (const auto& write : platform.settings.writes()) add(write.order, FlagLine(write));
  for (const auto& run : platform.programs.runs()) add(run.order, ProgramLine(run));
  const auto& changes = platform.display.changes();
  for (size_t i = 0; i < changes.size(); ++i)
    add(platform.display.changeOrders()[i], DisplayChangeLine(changes[i]));
  for (const auto& box : platform.toolkit.boxes()) add(box.order, BoxLine(box));
  for (const auto& sent : platform.audio.sent()) add(sent.order, SoundLine(sent));
  // Without an app there are no windows to search, and the other records are still returned.
  for (int id = 0; app && id < kWindowCount; ++id) {
    platform::Window* window = app->loaded(static_cast<WindowId>(id));
    if (!window) continue;
    for (const auto& control : window->controls()) {
      if (control->kind() != platform::ControlKind::MediaPlayer) continue;
      auto* engine = EngineOf(static_cast<platform::MediaPlayer&>(*control));
      if (!engine) continue;
      const std::string name = window->name() + "." + control->fullName() + " ";
      for (size_t i = 0; i < engine->calls().size(); ++i) {
        const std::string& call = engine->calls()[i];
        // Splits at the first space only, so a path with spaces stays one quoted argument; a call
        // without a space is printed as it is.
        const size_t space = call.find(' ');
        add(engine->callOrders()[i],
            name + (space == std::string::npos
                        ? call
                        : call.substr(0, space) + " " + Quote(call.substr(space + 1))));
      }
    }
  }
  // The lines were added source by source; the order numbers alone put them in sequence, so the
  // recorders must share one count.
  std::sort(events.begin(), events.end(),
            [](const LoggedEvent& a, const LoggedEvent& b) { return a.order < b.order; });
  return events;
}

}  // namespace velora::tools
