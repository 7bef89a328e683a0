/*
 * Walks the chunks of a RIFF file from offset 12, keeping the latest format until a data chunk
 * ends the search. The returned samples are a view of the caller's bytes, which must outlive them.
 */
#include "platform/formats/wav_file.h"

#include <cstdint>

namespace velora::platform {
namespace {

uint32_t Little(std::string_view bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = count; i-- > 0;) value = value << 8 | uint8_t(bytes[at + i]);
  return value;
}

}  // namespace

std::optional<PcmSound> ReadPcmWav(std::string_view file) {
  if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE")
    return std::nullopt;
  std::optional<PcmSound> sound;
  int blockAlign = 0;
  for (size_t at = 12; at + 8 <= file.size();) {
    const std::string_view id = file.substr(at, 4);
    const size_t size = Little(file, at + 4, 4);
    const std::string_view body = file.substr(at + 8, size);  // cut short at the end
    if (id == "fmt ") {
      if (body.size() < 16 || Little(body, 0, 2) != 1) return std::nullopt;
      sound =
          PcmSound{int(Little(body, 2, 2)), int(Little(body, 4, 4)), int(Little(body, 14, 2)), {}};
      // Checked before the multiplication below, so blockAlign is 1, 2 or 4 and cannot be a zero
      // divisor. A rate too large for int turns negative and is refused here too.
      if (sound->channels < 1 || sound->channels > 2 || sound->samplesPerSecond <= 0 ||
          (sound->bitsPerSample != 8 && sound->bitsPerSample != 16))
        return std::nullopt;
      blockAlign = sound->channels * sound->bitsPerSample / 8;
    } else if (id == "data") {
      if (!sound) return std::nullopt;
      // With 4-byte frames, 6 bytes of data keep 4.
      sound->samples = body.substr(0, body.size() - body.size() % size_t(blockAlign));
      if (sound->samples.empty()) return std::nullopt;
      return sound;
    }
    // Chunks are padded to an even length.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace velora::platform
