/*
 * Assembles WAV files from small builders and checks what ReadPcmWav returns or refuses. Le writes
 * the numbers, Format the body of a format chunk, Chunk the header and padding, and Wave the outer
 * RIFF frame. One test compares each field of accepted sounds, the other expects no result.
 */
#include "platform/formats/wav_file.h"

#include <gtest/gtest.h>

#include <string>

namespace velora::platform {
namespace {

std::string Le(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += char(value >> (8 * i) & 0xFF);
  return out;
}

// Takes the stated size apart from the body, so that a case can claim more bytes than it holds; it
// adds no padding.
std::string Chunk(const std::string& id, const std::string& body, uint32_t statedSize) {
  return id + Le(statedSize, 4) + body;
}
std::string Chunk(const std::string& id, const std::string& body) {
  std::string chunk = Chunk(id, body, uint32_t(body.size()));
  // The pad byte is left out of the stated size: a 5-byte body states 5 but takes 8 + 5 + 1 = 14
  // bytes with its header.
  return body.size() % 2 ? chunk + '\0' : chunk;
}

std::string Format(int tag, int channels, int rate, int bits) {
  // Bytes per frame: 2 channels of 16 bits give 4. ReadPcmWav works this out itself and reads
  // neither this field nor the byte rate.
  const int align = channels * bits / 8;
  return Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) +
         Le(bits, 2);
}

std::string Wave(const std::string& chunks) {
  // The RIFF size covers "WAVE" and the chunks, hence the 4.
  return "RIFF" + Le(uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks;
}

const std::string kMono8 = Chunk("fmt ", Format(1, 1, 11025, 8));

TEST(WavFileTest, ReadsTheFormatAndTheSamplesOfPcmFiles) {
  struct Case {
    const char* what;
    std::string file;
    int channels, rate, bits;
    std::string samples;
  };
  // The views returned point into the file strings held here, so this array must live through the
  // checks below.
  const Case cases[] = {
      {"8-bit mono", Wave(kMono8 + Chunk("data", "\x80\x90\x70")), 1, 11025, 8, "\x80\x90\x70"},
      {"16-bit stereo", Wave(Chunk("fmt ", Format(1, 2, 22050, 16)) + Chunk("data", "abcdefgh")), 2,
       22050, 16, "abcdefgh"},
      {"a list chunk of odd length before the data",
       Wave(kMono8 + Chunk("LIST", "INFOx") + Chunk("data", "\x81\x82")), 1, 11025, 8, "\x81\x82"},
      {"a format chunk longer than 16 bytes",
       Wave(Chunk("fmt ", Format(1, 1, 8000, 8) + Le(0, 2)) + Chunk("data", "\x81")), 1, 8000, 8,
       "\x81"},
      {"a data chunk cut short keeps what is there",
       Wave(kMono8 + Chunk("data", "\x81\x82\x83", 1000)), 1, 11025, 8, "\x81\x82\x83"},
      {"a part frame at the end is left out",
       Wave(Chunk("fmt ", Format(1, 2, 11025, 16)) + Chunk("data", "abcdef")), 2, 11025, 16,
       "abcd"},
  };
  for (const Case& c : cases) {
    const auto sound = ReadPcmWav(c.file);
    // ASSERT rather than EXPECT, because the lines below dereference the result and must not run
    // without one.
    ASSERT_TRUE(sound) << c.what;
    EXPECT_EQ(sound->channels, c.channels) << c.what;
    EXPECT_EQ(sound->samplesPerSecond, c.rate) << c.what;
    EXPECT_EQ(sound->bitsPerSample, c.bits) << c.what;
    EXPECT_EQ(std::string(sound->samples), c.samples) << c.what;
  }
}

TEST(WavFileTest, WhatIsNoPcmSoundOfEightOrSixteenBitsIsRefused) {
  const std::string data = Chunk("data", "\x80\x80\x80\x80");
  // The oversized channel and bit counts would multiply to 4278190335, more than a 32-bit int
  // holds, so that case needs the range check to come before the product. The short format chunk
  // has 12 of its 16 bytes and ends before the sample width.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"not RIFF", "RIFX" + Wave(kMono8 + data).substr(4)},
      {"not WAVE", Wave(kMono8 + data).replace(8, 4, "AVI ")},
      {"compressed (ADPCM)", Wave(Chunk("fmt ", Format(2, 1, 11025, 4)) + data)},
      {"24 bits", Wave(Chunk("fmt ", Format(1, 1, 11025, 24)) + data)},
      {"no channels", Wave(Chunk("fmt ", Format(1, 0, 11025, 8)) + data)},
      {"six channels", Wave(Chunk("fmt ", Format(1, 6, 11025, 16)) + data)},
      {"channels and bits past any frame size",
       Wave(Chunk("fmt ",
                  Le(1, 2) + Le(65281, 2) + Le(11025, 4) + Le(0, 4) + Le(0, 2) + Le(65535, 2)) +
            data)},
      {"no sample rate", Wave(Chunk("fmt ", Format(1, 1, 0, 8)) + data)},
      {"a format chunk too short",
       Wave(Chunk("fmt ", Format(1, 1, 11025, 8).substr(0, 12)) + data)},
      {"data before its format", Wave(data + kMono8)},
      {"no data chunk", Wave(kMono8 + Chunk("LIST", "INFO"))},
      {"an empty data chunk", Wave(kMono8 + Chunk("data", ""))},
      {"a chunk whose size runs past the end",
       Wave(kMono8 + Chunk("LIST", "x", 0xFFFFFFFF) + data)},
  };
  for (const auto& [what, file] : cases) EXPECT_FALSE(ReadPcmWav(file)) << what;
}

}  // namespace
}  // namespace velora::platform
