#pragma once
// The samples of a PCM WAV file (RIFF "WAVE": a "fmt " chunk of format 1,
// then a "data" chunk; other chunks are passed over), for a player that sends
// them straight to the sound server.
#include <optional>
#include <string_view>

namespace velora::platform {

struct PcmSound {
  int channels = 1;
  int samplesPerSecond = 11025;
  int bitsPerSample = 8;     // 8 (unsigned) or 16 (signed, little-endian)
  std::string_view samples;  // whole frames, within the file's bytes
};

// The file's sound; none when it is not a PCM WAV of 8 or 16 bits, 1 or 2
// channels, or holds no frame. A data chunk cut short by the file's end
// keeps what the file holds.
std::optional<PcmSound> ReadPcmWav(std::string_view file);

// Files longer than this are played by the media player instead.
inline constexpr size_t kMaxPcmWavBytes = 32u << 20;

}  // namespace velora::platform
