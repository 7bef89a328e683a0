// End to end with sound: a word's WAV file is heard whatever PCM it holds,
// the 8- and 16-bit files written straight to the sound server, the others
// decoded by the media player. The test's own content root (a copy of the
// demo course's) holds the word's sound.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "e2e/sound_run.h"

namespace velora::platform::qt {
namespace {

struct WavCase {
  const char* name;
  int format;  // 1: integer PCM, 3: floating point
  int channels, rate, bits;
};

void PrintTo(const WavCase& wav, std::ostream* out) { *out << wav.name; }

std::string Le(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += char(value >> (8 * i) & 0xFF);
  return out;
}

// Half a second of a 500 Hz square wave at half of full scale.
std::string ToneWav(const WavCase& wav) {
  std::string samples;
  const int frames = wav.rate / 2;
  for (int frame = 0; frame < frames; ++frame) {
    const bool high = (frame * 1000 / wav.rate) % 2;
    for (int channel = 0; channel < wav.channels; ++channel) {
      if (wav.format == 3) {
        const float value = high ? 0.5f : -0.5f;
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        samples += Le(bits, 4);
      } else if (wav.bits == 8) {
        samples += char(high ? 0xC0 : 0x40);
      } else {
        const double full = std::pow(2.0, wav.bits - 1);
        samples += Le(uint32_t(int32_t(std::lround((high ? 0.5 : -0.5) * full))), wav.bits / 8);
      }
    }
  }
  const int align = wav.channels * wav.bits / 8;
  const std::string format = Le(uint32_t(wav.format), 2) + Le(uint32_t(wav.channels), 2) +
                             Le(uint32_t(wav.rate), 4) + Le(uint32_t(wav.rate * align), 4) +
                             Le(uint32_t(align), 2) + Le(uint32_t(wav.bits), 2);
  const std::string chunks =
      "fmt " + Le(16, 4) + format + "data" + Le(uint32_t(samples.size()), 4) + samples;
  return "RIFF" + Le(uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks;
}

class WavSoundTest : public SoundRunTest, public ::testing::WithParamInterface<WavCase> {
 protected:
  void SetUp() override {
    SoundRunTest::SetUp();
    if (IsSkipped()) return;
    // The program's content root moves to a copy whose word sound is the case's.
    const fs::path content = temp.path() / "content";
    fs::copy(fs::path(VELORA_E2E_COURSE) / "content", content, fs::copy_options::recursive);
    std::ofstream(content / "Sounds" / "bab.wav", std::ios::binary) << ToneWav(GetParam());
    const fs::path settings = program / "Data" / "Vek.ini";
    std::ifstream in(settings, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t key = text.find("URLPath=");
    ASSERT_NE(key, std::string::npos);
    std::string root = "Z:" + content.string();
    std::replace(root.begin(), root.end(), '/', '\\');
    const size_t value = key + std::string("URLPath=").size();
    text.replace(value, text.find_first_of("\r\n", value) - value, root);
    std::ofstream(settings, std::ios::binary) << text;
  }
};

TEST_P(WavSoundTest, TheWordsSoundIsHeard) {
  Walk walk;
  toWords(walk);
  sounds(walk, "the word", run->click("Form1", "WB1", "a[href=\"bab\"]"));
  sounds(walk, "again", panel("lishim"));
  ASSERT_EQ(walk.run(), "");
}

INSTANTIATE_TEST_SUITE_P(Files, WavSoundTest,
                         ::testing::Values(WavCase{"EightBitStereo", 1, 2, 22050, 8},
                                           WavCase{"TwentyFourBit", 1, 1, 11025, 24},
                                           WavCase{"FloatingPoint", 3, 1, 11025, 32}),
                         [](const auto& wav) { return std::string(wav.param.name); });

}  // namespace
}  // namespace velora::platform::qt
