#pragma once
// The pack archive ("Vek Pack"): a header, then entries one after another,
// each a name length L, a body length B, the scrambled name, G filler bytes,
// the body (scrambled when small and the pack says so) and G filler bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/file_system.h"

namespace velora::content {

inline constexpr std::string_view kPackMagic = "Vek Pack";
inline constexpr std::size_t kPackGapOffset = 24;
inline constexpr std::size_t kPackScrambleFlagOffset = 39;
inline constexpr std::size_t kPackCountOffset = 49;
inline constexpr std::size_t kPackFirstEntryOffset = 99;
inline constexpr int32_t kPackMaxGap = 50'000;
inline constexpr int32_t kPackMaxEntries = 20'000;
// Bodies shorter than this are scrambled when the scramble flag is -1.
inline constexpr int32_t kPackScrambledBodyLimit = 3'000;
inline constexpr int16_t kPackScrambledFlag = -1;

// The scramble offset shared by the reader and the packer: a stored byte s
// stands for (s + K) mod 256.
inline constexpr uint8_t kScrambleOffset = 0x5A;

// Result codes of ExtractFromPack.
inline constexpr int32_t kPackFound = 1;
inline constexpr int32_t kPackNotFound = 0;
inline constexpr int32_t kPackMissing = -1;
inline constexpr int32_t kPackBadMagic = -2;
inline constexpr int32_t kPackBadGap = -3;
inline constexpr int32_t kPackTooManyEntries = -4;

std::string UnscrambleBytes(std::string_view data);
std::string ScrambleBytes(std::string_view data);

// Writes the body of the first entry whose name matches entryName (without
// regard to case) to targetPath, unscrambled, replacing the file there
// atomically; returns a result code above. Nothing is written unless the
// result is kPackFound. A pack whose lengths point outside the file ends the
// lookup with kPackNotFound. A pack's entry table is read on its first read
// of the session and kept while its path names the same file.
int32_t ExtractFromPack(platform::FileSystem& files, const std::string& packPath,
                        const std::string& entryName, const std::string& targetPath);

struct PackEntryHead {
  std::string name;  // unscrambled
  int32_t bodyLength = 0;
};

// Calls visit for each entry head in order (names unscrambled); returns the
// header's result code (kPackNotFound once all entries are seen, or when the
// pack ends early).
int32_t ListPack(const platform::FileSystem& files, const std::string& packPath,
                 const std::function<void(const PackEntryHead&)>& visit);

struct PackEntry {
  std::string name;
  std::string body;
};

// A pack of the entries with gap G filler bytes; when scrambleSmallBodies,
// the flag is -1 and bodies under 3,000 bytes are scrambled, else the flag is
// 0. Names are always scrambled.
std::string BuildPack(const std::vector<PackEntry>& entries, int32_t gap, bool scrambleSmallBodies);

}  // namespace velora::content
