#pragma once
// The recording source the PulseAudio server takes by default, asked of the
// server itself: Qt Multimedia lists no monitor sources and, when the default
// source is one, falls back to another source of its own choosing.
#include <optional>
#include <string>

namespace velora::platform::qt {

struct PulseSource {
  std::string name;      // empty: the server has no source at all
  bool monitor = false;  // the monitor of a sink: what is played, not a microphone
};

// None when no PulseAudio server answers within a moment (another sound
// system, or none).
std::optional<PulseSource> PulseDefaultSource();

}  // namespace velora::platform::qt
