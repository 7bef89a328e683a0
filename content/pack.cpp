#include "content/pack.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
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

// The entry whose head lies at offset, or nullopt when its lengths are
// negative or its name passes the end of the file.
std::optional<EntryPosition> EntryAt(const PackView& pack, const PackHeader& header,
                                     uint64_t offset) {
  const char* head = pack.piece(offset, kEntryHeadSize);
  if (!head) return std::nullopt;
  EntryPosition entry;
  entry.nameLength = Int32At(head);
  entry.bodyLength = Int32At(head + 4);
  if (entry.nameLength < 0 || entry.bodyLength < 0) return std::nullopt;
  entry.nameOffset = offset + kEntryHeadSize;
  entry.bodyOffset = entry.nameOffset + static_cast<uint64_t>(entry.nameLength) +
                     static_cast<uint64_t>(header.gap);
  if (entry.nameOffset + static_cast<uint64_t>(entry.nameLength) > pack.size()) return std::nullopt;
  return entry;
}

// Walks the entries in order, visit(offset, entry) for each; the walk ends
// at a broken entry or after the last one.
template <typename Visit>
void WalkEntries(const PackView& pack, const PackHeader& header, Visit visit) {
  uint64_t offset = kPackFirstEntryOffset;
  for (int32_t i = 0; i < header.count; ++i) {
    const std::optional<EntryPosition> entry = EntryAt(pack, header, offset);
    if (!entry) return;
    visit(offset, *entry);
    offset = entry->bodyOffset + static_cast<uint64_t>(entry->bodyLength) +
             static_cast<uint64_t>(header.gap);
  }
}

// An open pack with a good header; code says why there is none.
struct OpenedPack {
  int32_t code = kPackMissing;
  std::optional<platform::FileReader> file;
  PackHeader header;
};

OpenedPack OpenPack(const platform::FileSystem& files, const std::string& packPath) {
  OpenedPack opened;
  // Only a file opens (normal or hidden); a folder or nothing there does not.
  opened.file = files.openForReading(packPath);
  // A pack larger than a download may be is not read, as if it were not there.
  if (!opened.file || opened.file->size() > platform::kMaxDownloadBytes) return opened;
  opened.code = ReadHeader(PackView(*opened.file), opened.header);
  // A negative gap would walk backwards; the packer never writes one.
  if (opened.code == kPackFound && opened.header.gap < 0) opened.code = kPackNotFound;
  return opened;
}

// A name's hash without regard to letter case (A-Z as a-z); stored names are
// hashed as they unscramble.
uint64_t NameHash(std::string_view name, uint8_t shift) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (char stored : name) {
    auto c = static_cast<char>(static_cast<uint8_t>(stored) + shift);
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  }
  return hash;
}

// The pack's entry table, read once (the format has no central directory):
// each entry's name hash and head offset, in the pack's order; 16 bytes an
// entry, names and bodies stay in the file. A lookup scans the hashes (tens
// of microseconds for 20,000 entries), which costs the first read nothing.
using EntryTable = std::vector<std::pair<uint64_t, uint64_t>>;

EntryTable ReadEntryTable(const PackView& pack, const PackHeader& header) {
  EntryTable table;
  table.reserve(static_cast<size_t>(std::max<int32_t>(header.count, 0)));
  WalkEntries(pack, header, [&](uint64_t offset, const EntryPosition& entry) {
    const char* name = pack.piece(entry.nameOffset, static_cast<uint64_t>(entry.nameLength));
    table.emplace_back(
        NameHash(std::string_view(name, static_cast<size_t>(entry.nameLength)), kScrambleOffset),
        offset);
  });
  return table;
}

// A pack's table as this session read it, with the pack kept open (no pages
// read) so that no other file can take its identity while the table is kept.
struct PackIndex {
  std::optional<platform::FileReader> file;
  EntryTable entries;
};

// The table of the opened pack: the session's, while the pack's path names
// the same file, else read afresh from the opened file, which the new table
// keeps.
std::shared_ptr<const PackIndex> SessionIndexOf(const std::string& packPath,
                                                platform::FileReader opened,
                                                const PackHeader& header) {
  static std::mutex guard;
  static std::map<std::string, std::shared_ptr<const PackIndex>> indexes;
  std::lock_guard lock(guard);
  std::shared_ptr<const PackIndex>& kept = indexes[packPath];
  if (kept && kept->file->identity() == opened.identity()) return kept;
  auto index = std::make_shared<PackIndex>();
  index->entries = ReadEntryTable(PackView(opened), header);
  index->file = std::move(opened);
  kept = index;
  return index;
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
// copying (names of one hash may differ).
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
  OpenedPack opened = OpenPack(files, packPath);
  if (opened.code != kPackFound) return opened.code;
  const std::shared_ptr<const PackIndex> index =
      SessionIndexOf(packPath, std::move(*opened.file), opened.header);
  // The kept file is the opened one (the same identity): its bytes are read.
  const PackView pack(*index->file);
  const std::string sought = LowerCase(entryName);
  const uint64_t hash = NameHash(sought, 0);
  for (const auto& [entryHash, offset] : index->entries) {
    if (entryHash != hash) continue;
    const std::optional<EntryPosition> entry = EntryAt(pack, opened.header, offset);
    // Scrambling and lower-casing keep the length.
    if (!entry || static_cast<uint64_t>(entry->nameLength) != sought.size()) continue;
    const char* name = pack.piece(entry->nameOffset, sought.size());
    if (!StoredNameMatches(std::string_view(name, sought.size()), sought)) continue;
    const char* stored = pack.piece(entry->bodyOffset, static_cast<uint64_t>(entry->bodyLength));
    if (!stored) return kPackNotFound;  // the body lies outside the file
    const std::string_view bytes(stored, static_cast<size_t>(entry->bodyLength));
    // A target that cannot be written stays unwritten; the caller is not told.
    files.writeAll(targetPath, ScramblesBody(opened.header, entry->bodyLength)
                                   ? UnscrambleBytes(bytes)
                                   : std::string(bytes));
    return kPackFound;
  }
  return kPackNotFound;
}

int32_t ListPack(const platform::FileSystem& files, const std::string& packPath,
                 const std::function<void(const PackEntryHead&)>& visit) {
  const OpenedPack opened = OpenPack(files, packPath);
  if (opened.code != kPackFound) return opened.code;
  const PackView pack(*opened.file);
  WalkEntries(pack, opened.header, [&](uint64_t, const EntryPosition& entry) {
    const char* name = pack.piece(entry.nameOffset, static_cast<size_t>(entry.nameLength));
    visit({UnscrambleBytes(std::string_view(name, static_cast<size_t>(entry.nameLength))),
           entry.bodyLength});
  });
  return kPackNotFound;
}

}  // namespace velora::content
