// libFuzzer target: the PCM WAV reader on any bytes. A sound it takes has the
// formats the player is given (1 or 2 channels, 8 or 16 bits, a rate), and
// its samples are whole frames lying within the file.
#include "fuzz/fuzz_support.h"
#include "platform/formats/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velora;
  const std::string_view file = fuzz::Text(data, size);
  const auto sound = platform::ReadPcmWav(file);
  if (!sound) return 0;
  VELORA_FUZZ_CHECK(sound->channels == 1 || sound->channels == 2);
  VELORA_FUZZ_CHECK(sound->bitsPerSample == 8 || sound->bitsPerSample == 16);
  VELORA_FUZZ_CHECK(sound->samplesPerSecond > 0);
  const size_t frame = size_t(sound->channels * sound->bitsPerSample / 8);
  VELORA_FUZZ_CHECK(!sound->samples.empty() && sound->samples.size() % frame == 0);
  VELORA_FUZZ_CHECK(sound->samples.data() >= file.data() &&
                    sound->samples.data() + sound->samples.size() <= file.data() + file.size());
  return 0;
}
