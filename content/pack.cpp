#include "content/pack.h"

#include <algorithm>
#include <optional>

#include "common/path_helpers.h"
#include "platform/host/http_client.h"

namespace velora::content {
namespace {

constexpr size_t kEntryHeadSize = 8;

int32_t Int32At(const char* bytes) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[i]);
  return static_cast<int32_t>(value);
}

// The pack's bytes as one mapped view; a piece that does not lie wholly
// inside the file is not read.
class PackView {
 public:
  explicit PackView(const platform::FileReader& file) : bytes_(file.bytes()) {}

  uint64_t size() const { return bytes_.size(); }

  // The bytes [offset, offset + count) or nullptr when they pass the end.
  const char* piece(uint64_t offset, uint64_t count) const {
    if (offset > bytes_.size() || count > bytes_.size() - offset) return nullptr;
    return bytes_.data() + offset;
  }

 private:
  std::string_view bytes_;
};

struct PackHeader {
  int32_t gap = 0;
  int16_t scrambleFlag = 0;
  int32_t count = 0;
};

// The header's result code; kPackFound means the header is good.
int32_t ReadHeader(const PackView& pack, PackHeader& header) {
  const char* magic = pack.piece(0, kPackMagic.size());
  if (!magic || std::string_view(magic, kPackMagic.size()) != kPackMagic) return kPackBadMagic;
  // Fields past the end of a short file read as 0.
  auto int32Field = [&](uint64_t offset) {
    const char* bytes = pack.piece(offset, 4);
    return bytes ? Int32At(bytes) : 0;
  };
  header.gap = int32Field(kPackGapOffset);
  if (header.gap == 0 || header.gap > kPackMaxGap) return kPackBadGap;
  const char* flag = pack.piece(kPackScrambleFlagOffset, 2);
  header.scrambleFlag = flag ? static_cast<int16_t>(static_cast<uint8_t>(flag[0]) |
                                                    (static_cast<uint8_t>(flag[1]) << 8))
                             : 0;
  header.count = int32Field(kPackCountOffset);
  if (header.count > kPackMaxEntries) return kPackTooManyEntries;
  return kPackFound;
}

struct EntryPosition {
  int32_t nameLength = 0;
  int32_t bodyLength = 0;
  uint64_t nameOffset = 0;
  uint64_t bodyOffset = 0;
};

// Walks the entries; visit(pack, header, entry) returns true to stop. The walk ends
// with kPackNotFound when an entry's lengths are negative or point past the
// end of the file, or after the last entry.
template <typename Visit>
int32_t WalkEntries(const platform::FileSystem& files, const std::string& packPath, Visit visit) {
  if (!files.exists(packPath, platform::Visibility::IncludingHidden)) return kPackMissing;
  auto file = files.openForReading(packPath);
  // A pack larger than a download may be is not read, as if it were not there.
  if (!file || file->size() > platform::kMaxDownloadBytes) return kPackMissing;
  PackView pack(*file);
  PackHeader header;
  if (int32_t code = ReadHeader(pack, header); code != kPackFound) return code;
  // A negative gap would walk backwards; the packer never writes one.
  if (header.gap < 0) return kPackNotFound;

  uint64_t offset = kPackFirstEntryOffset;
  for (int32_t i = 0; i < header.count; ++i) {
    const char* head = pack.piece(offset, kEntryHeadSize);
    if (!head) return kPackNotFound;
    EntryPosition entry;
    entry.nameLength = Int32At(head);
    entry.bodyLength = Int32At(head + 4);
    if (entry.nameLength < 0 || entry.bodyLength < 0) return kPackNotFound;
    entry.nameOffset = offset + kEntryHeadSize;
    entry.bodyOffset = entry.nameOffset + static_cast<uint64_t>(entry.nameLength) +
                       static_cast<uint64_t>(header.gap);
    if (entry.nameOffset + static_cast<uint64_t>(entry.nameLength) > pack.size())
      return kPackNotFound;
    if (visit(pack, header, entry)) return kPackFound;
    offset = entry.bodyOffset + static_cast<uint64_t>(entry.bodyLength) +
             static_cast<uint64_t>(header.gap);
  }
  return kPackNotFound;
}

bool ScramblesBody(const PackHeader& header, int32_t bodyLength) {
  return header.scrambleFlag == kPackScrambledFlag && bodyLength < kPackScrambledBodyLimit;
}

std::string Shifted(std::string_view data, uint8_t by) {
  std::string out(data);
  for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) + by);
  return out;
}

// Compares a scrambled name with a lower-cased one byte by byte, without
// copying: the scan looks at every name of the sought length.
bool StoredNameMatches(std::string_view stored, std::string_view lowerSought) {
  for (size_t i = 0; i < stored.size(); ++i) {
    auto c = static_cast<char>(static_cast<uint8_t>(stored[i]) + kScrambleOffset);
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerSought[i]) return false;
  }
  return true;
}

}  // namespace

std::string UnscrambleBytes(std::string_view data) { return Shifted(data, kScrambleOffset); }

std::string ScrambleBytes(std::string_view data) {
  return Shifted(data, static_cast<uint8_t>(256 - kScrambleOffset));
}

int32_t ExtractFromPack(platform::FileSystem& files, const std::string& packPath,
                        const std::string& entryName, const std::string& targetPath) {
  const std::string sought = LowerCase(entryName);
  // Scrambling and lower-casing keep the length: only names of the sought
  // length are read and compared.
  const uint64_t soughtLength = sought.size();
  std::optional<std::string> body;
  int32_t code = WalkEntries(
      files, packPath,
      [&](const PackView& pack, const PackHeader& header, const EntryPosition& entry) {
        if (static_cast<uint64_t>(entry.nameLength) != soughtLength) return false;
        const char* name = pack.piece(entry.nameOffset, soughtLength);
        if (!name || !StoredNameMatches(std::string_view(name, soughtLength), sought)) return false;
        const char* stored = pack.piece(entry.bodyOffset, static_cast<uint64_t>(entry.bodyLength));
        if (!stored) return true;
        std::string_view bytes(stored, static_cast<size_t>(entry.bodyLength));
        body =
            ScramblesBody(header, entry.bodyLength) ? UnscrambleBytes(bytes) : std::string(bytes);
        return true;
      });
  if (code == kPackFound && !body) return kPackNotFound;  // the body lies outside the file
  if (code != kPackFound) return code;
  // A target that cannot be written stays unwritten; the caller is not told.
  files.writeAll(targetPath, *body);
  return kPackFound;
}

int32_t ListPack(const platform::FileSystem& files, const std::string& packPath,
                 const std::function<void(const PackEntryHead&)>& visit) {
  return WalkEntries(
      files, packPath, [&](const PackView& pack, const PackHeader&, const EntryPosition& entry) {
        const char* name = pack.piece(entry.nameOffset, static_cast<size_t>(entry.nameLength));
        visit({UnscrambleBytes(std::string_view(name, static_cast<size_t>(entry.nameLength))),
               entry.bodyLength});
        return false;
      });
}

}  // namespace velora::content
