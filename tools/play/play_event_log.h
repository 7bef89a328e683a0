#pragma once
// What the headless platform recorded, as the play command prints it: one
// line per record ("flag Visible = False", "start "PATH" normal",
// "display change 800x600", "message "TEXT"", "sound "record r" -> 0",
// "Form1.mp1 open "PATH""), and all of them in the order they happened.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/headless_toolkit.h"

namespace velora {
class VeloraApp;
}

namespace velora::platform::headless {
class HeadlessPlatform;
}

namespace velora::tools {

std::string FlagLine(const platform::headless::MemorySettingsStore::Write& write);
std::string ProgramLine(const platform::headless::RecordingProgramRunner::Run& run);
std::string DisplayChangeLine(const std::pair<int, int>& size);
std::string BoxLine(const platform::headless::ShownBox& box);
std::string SoundLine(const platform::headless::HeadlessAudioDevice::Sent& sent);

struct LoggedEvent {
  uint64_t order = 0;
  std::string line;
};

// Every record made after the event order `after`, oldest first: loading
// flags and settings, programs, display changes, message and input boxes,
// audio device commands and the calls of the media players of loaded windows.
std::vector<LoggedEvent> EventsAfter(platform::headless::HeadlessPlatform& platform, VeloraApp* app,
                                     uint64_t after);

}  // namespace velora::tools
