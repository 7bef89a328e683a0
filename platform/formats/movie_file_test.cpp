/*
 * Builds small SWF files in memory and checks how they are classified and which fault is reported.
 * Body makes the uncompressed content, and Plain or Compressed puts a header with a matching
 * length before it. The damaged cases start from such files or are spelled out byte by byte, so
 * that each reaches the check whose message it expects.
 */
#include "platform/formats/movie_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>

namespace velora::platform {
namespace {

std::string Le32(uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += char(value >> (8 * i) & 0xFF);
  return bytes;
}

// A one-frame body: an empty stage rectangle (0-bit fields: one byte),
// 12 fps, 1 frame, then the tags given and the End tag.
std::string Body(const std::string& tags) {
  // The explicit lengths keep the zero bytes, at which a plain literal would end. With kShowFrame
  // the body is 1 + 4 + 2 + 2 = 9 bytes.
  return std::string("\x00", 1) + std::string("\x00\x0C\x01\x00", 4) + tags + std::string(2, '\0');
}

// Read as 0x0040: tag code 1, length 0.
const std::string kShowFrame("\x40\x00", 2);

std::string Plain(const std::string& body) {
  return "FWS\x06" + Le32(uint32_t(8 + body.size())) + body;
}

std::string Compressed(const std::string& body) {
  uLongf size = compressBound(uLong(body.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
           uLong(body.size()));
  // compress has set size to the bytes really written, so the spare room from compressBound is
  // dropped. The header still states the uncompressed length plus 8.
  out.resize(size);
  return "CWS\x06" + Le32(uint32_t(8 + body.size())) + out;
}

TEST(MovieFile, KindIsToldByContent) {
  const struct {
    std::string head;
    MovieKind kind;
  } cases[] = {
      {"<!DOCTYPE html><html>", MovieKind::Html},
      {"\xEF\xBB\xBF  <HTML><body>", MovieKind::Html},
      {"\r\n<!-- a movie -->", MovieKind::Html},
      {"FWS\x06....", MovieKind::Swf},
      {"CWS\x0A....", MovieKind::Swf},
      {"ZWS\x0D....", MovieKind::Swf},
      {"FWS", MovieKind::NotAMovie},
      {"fws\x06....", MovieKind::NotAMovie},
      {"MZ\x90\x03", MovieKind::NotAMovie},
      {"", MovieKind::NotAMovie},
  };
  for (const auto& c : cases) EXPECT_EQ(MovieKindOf(c.head), c.kind) << c.head;
}

TEST(MovieFile, SwfFilesThatCanBePlayed) {
  const std::string body = Body(kShowFrame);
  // A long tag header (0x3F) with its 32-bit length.
  const std::string longTag = std::string("\x3F\x03", 2) + Le32(3) + "abc";
  // The four stream bytes match the stated 4 exactly. The stated movie length of 100 exceeds the
  // 21 bytes here, which is accepted because the LZMA case does not compare the two.
  const std::string lzma = "ZWS\x0D" + Le32(100) + Le32(4) + std::string(5, '\x5D') + "abcd";
  for (const std::string& file : {Plain(body), Compressed(body), Plain(Body(longTag + kShowFrame)),
                                  lzma, Plain(body) + "trailing bytes"})
    EXPECT_EQ(SwfProblem(file), "");
}

TEST(MovieFile, DamagedSwfFilesAreRefusedWithTheirFault) {
  const std::string body = Body(kShowFrame);
  std::string wrongLength = Plain(body);
  // Offset 4 holds the stated length; 4 is below the minimum of 9.
  wrongLength.replace(4, 4, Le32(4));
  std::string huge = Plain(body);
  huge.replace(4, 4, Le32(0xFFFFFFF0u));
  std::string cutCompressed = Compressed(body);
  // Leaves the header and four bytes of the zlib stream, too few to yield the 9 body bytes.
  cutCompressed.resize(12);
  // The plain file cut to 12 bytes states 17. An empty body states 8, one below the minimum, so it
  // fails on length before any tag is read.
  const struct {
    std::string file;
    const char* problem;
  } cases[] = {
      {"FWS\x06", "it is not an SWF file"},
      {"<html></html>", "it is not an SWF file"},
      {wrongLength, "its stated length is not sane"},
      {huge, "its stated length is not sane"},
      {Plain(body).substr(0, 12), "the file is shorter than its stated length"},
      {"CWS\x06" + Le32(8 + uint32_t(body.size())) + "not zlib",
       "its compressed body does not inflate to its stated length"},
      {cutCompressed, "its compressed body does not inflate to its stated length"},
      {Plain(std::string("\x00\x00\x0C\x01\x00", 5) + std::string("\x3F\x03", 2) + Le32(1000) +
             "ab"),
       "a tag runs past the end of the movie"},
      {Plain(std::string("\x00\x00\x0C\x01\x00", 5) + std::string("\x3F\x03\x01", 3)),
       "a tag runs past the end of the movie"},
      {Plain(std::string("\x00\x00\x0C\x01\x00", 5) + kShowFrame),
       "the movie ends before its End tag"},
      {Plain(""), "its stated length is not sane"},
      {"ZWS\x0D" + Le32(100) + Le32(50) + std::string(5, '\x5D') + "abcd",
       "its LZMA body is cut short"},
  };
  for (const auto& c : cases) EXPECT_EQ(SwfProblem(c.file), c.problem) << c.problem;
}

}  // namespace
}  // namespace velora::platform
