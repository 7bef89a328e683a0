/*
 * Builds a whole pack in memory: a zero-filled header with its fields set, then the entries one
 * after another. Each entry is its name length, body length, scrambled name, gap, body and gap,
 * with numbers low byte first. A reader finds the next entry by adding up these lengths, so order
 * and sizes must match on both sides.
 */
#include "content/pack.h"

namespace velora::content {
namespace {

void PutInt32(std::string& out, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i)
    out[offset + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

void AppendInt32(std::string& out, int32_t value) {
  out.append(4, '\0');
  // PutInt32 only overwrites, so the four bytes are appended first.
  PutInt32(out, out.size() - 4, value);
}

}  // namespace

std::string BuildPack(const std::vector<PackEntry>& entries, int32_t gap,
                      bool scrambleSmallBodies) {
  std::string pack(kPackFirstEntryOffset, '\0');
  pack.replace(0, kPackMagic.size(), kPackMagic);
  PutInt32(pack, kPackGapOffset, gap);
  const int16_t flag = scrambleSmallBodies ? kPackScrambledFlag : 0;
  pack[kPackScrambleFlagOffset] = static_cast<char>(flag & 0xFF);
  pack[kPackScrambleFlagOffset + 1] = static_cast<char>((flag >> 8) & 0xFF);
  PutInt32(pack, kPackCountOffset, static_cast<int32_t>(entries.size()));
  // A negative gap gives no filler, but the header keeps the value as given.
  const std::string filler(static_cast<size_t>(std::max(gap, 0)), '\0');
  for (const PackEntry& entry : entries) {
    const auto bodyLength = static_cast<int32_t>(entry.body.size());
    AppendInt32(pack, static_cast<int32_t>(entry.name.size()));
    AppendInt32(pack, bodyLength);
    pack += ScrambleBytes(entry.name);
    pack += filler;
    pack += scrambleSmallBodies && bodyLength < kPackScrambledBodyLimit ? ScrambleBytes(entry.body)
                                                                        : entry.body;
    pack += filler;
  }
  return pack;
}

}  // namespace velora::content
