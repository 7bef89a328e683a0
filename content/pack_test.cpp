/*
 * Checks extraction and listing against packs made by BuildPack, some of them then damaged by
 * overwriting one 32-bit field or by cutting the bytes short. The fixture stores a pack in a
 * temporary folder that stands for drive C, extracts one entry and reads the target back. The
 * target and the session's kept entry table both outlive a single extraction, so a test that
 * expects no output starts without a target or removes it first.
 */
#include "content/pack.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/host/http_client.h"
#include "testing/temp_folder.h"

namespace velora::content {
namespace {

using testing::HostText;
using testing::TempFolder;
using testing::TestFileSystem;

// Overwrites four bytes in place, low byte first as the reader expects, so later offsets stay
// valid: 50,001 (0xC351) becomes 51 C3 00 00. The unsigned cast makes -1 four FF bytes.
void PutInt32(std::string& pack, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i)
    pack[offset + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

class PackTest : public ::testing::Test {
 protected:
  // Writes the pack as C:\Data\P (a new file, as packs are replaced) and
  // extracts name into C:\out.
  int32_t Extract(const std::string& pack, const std::string& name) {
    // The folder has to exist before the write; writing does not create it, as the last test shows
    // with C:\missing.
    temp_.folder("c/Data");
    EXPECT_TRUE(files_.writeAll("C:\\Data\\P", pack));
    return ExtractFromPack(files_, "C:\\Data\\P", name, "C:\\out");
  }
  // Holds no value when there is no target file, which is how tests see that nothing was written.
  std::optional<std::string> Out() { return files_.readAll("C:\\out"); }

  // Declared before files_, which is built from it; members are initialised in declaration order.
  TempFolder temp_;
  platform::FileSystem files_ = TestFileSystem(temp_);
};

TEST(PackScramble, RoundTripsEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(UnscrambleBytes(ScrambleBytes(all)), all);
  // Without this, two functions that both returned their input would pass the round trip.
  EXPECT_NE(ScrambleBytes(all), all);
  EXPECT_EQ(UnscrambleBytes(""), "");
  // The explicit length of 1 keeps the zero byte; a plain literal would convert to an empty view.
  EXPECT_EQ(static_cast<uint8_t>(UnscrambleBytes(std::string(1, '\0'))[0]), kScrambleOffset);
}

TEST_F(PackTest, FindsEntriesByNameIgnoringCase) {
  std::string pack = BuildPack(
      {{"mim.wav", "first"}, {"du1_10a.wav", "sound"}, {"DU1_10A.WAV", "later"}}, 7, true);
  // The request spells the third entry exactly, yet the second wins: both names have the same hash
  // once lower-cased, and the scan goes in pack order.
  EXPECT_EQ(Extract(pack, "DU1_10A.WAV"), kPackFound);
  EXPECT_EQ(*Out(), "sound");  // the first of two equal names
  EXPECT_EQ(Extract(pack, "mim.wav"), kPackFound);
  EXPECT_EQ(*Out(), "first");
}

// The entry table is read on the first extraction and kept; a pack replaced
// under the same name (the same length, its entries elsewhere) is read afresh.
TEST_F(PackTest, APackReplacedInTheSessionIsReadAfresh) {
  const std::string first = BuildPack({{"a.wav", "one"}, {"bb.wav", "2"}}, 4, true);
  const std::string second = BuildPack({{"bb.wav", "3"}, {"a.wav", "two"}}, 4, true);
  // With equal sizes, only the file's identity can tell the two packs apart.
  ASSERT_EQ(first.size(), second.size());
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Extract(first, "A.WAV"), kPackFound);
    EXPECT_EQ(*Out(), "one");
    // Calls the reader without rewriting the pack, so this lookup goes through the table kept from
    // the extraction before it.
    EXPECT_EQ(ExtractFromPack(files_, "C:\\Data\\P", "bb.wav", "C:\\out"), kPackFound);
    EXPECT_EQ(*Out(), "2");
    EXPECT_EQ(Extract(second, "a.wav"), kPackFound);
    EXPECT_EQ(*Out(), "two");
  }
}

// A sparse pack past the download cap is not read at all; at the cap it is.
TEST_F(PackTest, APackLargerThanADownloadIsMissing) {
  const std::string pack = BuildPack({{"mim.wav", "first"}}, 7, true);
  temp_.write("c/Data/big", pack);
  temp_.write("c/Data/cap", pack);
  // The added tail does no harm to the pack itself: the walk stops after the one entry the header
  // counts.
  std::filesystem::resize_file(temp_.path() / "c/Data/big", platform::kMaxDownloadBytes + 1);
  std::filesystem::resize_file(temp_.path() / "c/Data/cap", platform::kMaxDownloadBytes);
  // The oversized pack goes first, while no target exists yet, so the check after it proves that
  // nothing was written.
  EXPECT_EQ(ExtractFromPack(files_, "C:\\Data\\big", "mim.wav", "C:\\out"), kPackMissing);
  EXPECT_FALSE(Out());
  EXPECT_EQ(ExtractFromPack(files_, "C:\\Data\\cap", "mim.wav", "C:\\out"), kPackFound);
  EXPECT_EQ(Out().value_or(""), "first");
}

TEST_F(PackTest, HeaderResultCodes) {
  const std::string good = BuildPack({{"a.jpg", "body"}}, 1, true);
  auto with = [&](size_t offset, int32_t value) {
    std::string pack = good;
    PutInt32(pack, offset, value);
    return pack;
  };
  // Index 4 is the P of "Pack"; unlike entry names, the magic is compared with regard to case.
  std::string lowerMagic = good;
  lowerMagic[4] = 'p';
  // In "magic only" the gap field lies past the end and reads as 0, hence the bad gap. Counts of 0
  // and -1 pass the header check but give an empty walk, and a gap of -1 is turned into
  // kPackNotFound after the header has been read.
  struct Case {
    std::string name, pack;
    int32_t code;
  } cases[] = {
      {"good", good, kPackFound},
      {"magic case", lowerMagic, kPackBadMagic},
      {"short file", "Vek", kPackBadMagic},
      {"empty file", "", kPackBadMagic},
      {"magic only", "Vek Pack", kPackBadGap},
      {"gap 0", with(kPackGapOffset, 0), kPackBadGap},
      {"gap 50,001", with(kPackGapOffset, 50'001), kPackBadGap},
      {"count 20,001", with(kPackCountOffset, 20'001), kPackTooManyEntries},
      {"count 0", with(kPackCountOffset, 0), kPackNotFound},
      {"count -1", with(kPackCountOffset, -1), kPackNotFound},
      {"gap -1", with(kPackGapOffset, -1), kPackNotFound},
  };
  for (const Case& c : cases) {
    std::remove((temp_.path() / "c/out").c_str());
    EXPECT_EQ(Extract(c.pack, "a.jpg"), c.code) << c.name;
    EXPECT_EQ(Out().has_value(), c.code == kPackFound) << c.name;
  }
  EXPECT_EQ(ExtractFromPack(files_, "C:\\Data\\none", "a.jpg", "C:\\out"), kPackMissing);
}

TEST_F(PackTest, GapAndCountLimitsAreAccepted) {
  EXPECT_EQ(Extract(BuildPack({{"x", "y"}}, kPackMaxGap, false), "x"), kPackFound);
  EXPECT_EQ(*Out(), "y");
  std::vector<PackEntry> many;
  for (int i = 0; i < kPackMaxEntries; ++i)
    many.push_back({"e" + std::to_string(i), "b" + std::to_string(i)});
  // The last of 20,000 entries is found only if the walk reached the end of the pack.
  EXPECT_EQ(Extract(BuildPack(many, 1, true), "E19999"), kPackFound);
  EXPECT_EQ(*Out(), "b19999");
}

TEST_F(PackTest, SmallBodiesAreUnscrambledOnlyWithTheFlag) {
  // One byte under the limit and exactly at it: 2,999 bytes are scrambled, 3,000 are not, within
  // the same pack.
  const std::string below(kPackScrambledBodyLimit - 1, 'b');
  const std::string at(kPackScrambledBodyLimit, 'c');
  std::string scrambled = BuildPack({{"below", below}, {"at", at}}, 3, true);
  EXPECT_EQ(Extract(scrambled, "below"), kPackFound);
  EXPECT_EQ(*Out(), below);
  EXPECT_EQ(Extract(scrambled, "at"), kPackFound);
  EXPECT_EQ(*Out(), at);
  // The 3,000-byte body is stored as it is.
  EXPECT_NE(scrambled.find(at), std::string::npos);
  EXPECT_EQ(scrambled.find(below), std::string::npos);

  std::string plain = BuildPack({{"below", below}}, 3, false);
  EXPECT_NE(plain.find(below), std::string::npos);
  EXPECT_EQ(plain.find("below"), std::string::npos);  // names are always scrambled
  EXPECT_EQ(Extract(plain, "below"), kPackFound);
  EXPECT_EQ(*Out(), below);
}

TEST_F(PackTest, MissingEntryLeavesTheTargetUntouched) {
  temp_.write("c/out", "old");
  EXPECT_EQ(Extract(BuildPack({{"a", "1"}, {"b", "2"}}, 2, true), "c"), kPackNotFound);
  EXPECT_EQ(*Out(), "old");
  // The flag is set, but 5,000 bytes is over the limit, so this body is stored unscrambled.
  EXPECT_EQ(Extract(BuildPack({{"a", std::string(5000, 'x')}}, 2, true), "a"), kPackFound);
  EXPECT_EQ(*Out(), std::string(5000, 'x'));  // replaced whole
}

TEST_F(PackTest, HostileLengthsNeverReadOutsideThePack) {
  const std::string good = BuildPack({{"first", "11111"}, {"a.jpg", "body"}}, 4, false);
  const size_t first = kPackFirstEntryOffset;
  // Head 8, name "first" 5, gap 4, body "11111" 5, gap 4: the second head lies at 99 + 26 = 125,
  // and the whole pack is 150 bytes.
  const size_t second = first + 8 + 5 + 4 + 5 + 4;
  auto with = [&](size_t offset, int32_t value) {
    std::string pack = good;
    PutInt32(pack, offset, value);
    return pack;
  };
  // A body length past the end does not reject the first entry; it moves the walk outside the
  // file, where no head can be read. For the matching entry the name is found, but its body at 142
  // cannot supply 1,000 bytes. The pack cut to 60 bytes still has its count at 49, but no entry at
  // 99.
  struct Case {
    std::string name, pack;
  } cases[] = {
      {"the count stops before the entry", with(kPackCountOffset, 1)},
      {"negative name length", with(first, -1)},
      {"huge name length", with(first, 0x7FFFFFFF)},
      {"negative body length", with(first + 4, -100)},
      {"body length past the end", with(first + 4, 1 << 30)},
      {"matching body past the end", with(second + 4, 1000)},
      {"name past the end", with(second, 100)},
      {"truncated in a head", good.substr(0, second + 3)},
      {"truncated in the body", good.substr(0, good.size() - 6)},
      {"header cut off", good.substr(0, 60)},
  };
  for (const Case& c : cases) {
    std::remove((temp_.path() / "c/out").c_str());
    EXPECT_EQ(Extract(c.pack, "a.jpg"), kPackNotFound) << c.name;
    EXPECT_FALSE(Out()) << c.name;
  }
  // The third head would start at 150, exactly the file's end, so the walk stops after two entries
  // despite the count.
  EXPECT_EQ(Extract(with(kPackCountOffset, 20'000), "absent"), kPackNotFound);  // ends early
}

TEST_F(PackTest, ListPackGivesNamesAndLengths) {
  temp_.write("c/Data/P",
              BuildPack({{"One.jpg", "1"}, {"two.wav", std::string(4000, 't')}}, 9, true));
  std::vector<std::pair<std::string, int32_t>> seen;
  // kPackNotFound is the normal result of a complete listing. Names keep their letter case here,
  // since only lookups fold it.
  EXPECT_EQ(
      ListPack(files_, "C:\\Data\\P",
               [&](const PackEntryHead& head) { seen.emplace_back(head.name, head.bodyLength); }),
      kPackNotFound);
  EXPECT_EQ(seen,
            (std::vector<std::pair<std::string, int32_t>>{{"One.jpg", 1}, {"two.wav", 4000}}));
}

TEST_F(PackTest, UnwritableTargetStillReportsFound) {
  temp_.write("c/Data/P", BuildPack({{"a", "new"}}, 1, true));
  // The result tells whether the entry was found, not whether the write succeeded.
  EXPECT_EQ(ExtractFromPack(files_, "C:\\Data\\P", "a", "C:\\missing\\out"), kPackFound);
  EXPECT_FALSE(files_.exists("C:\\missing\\out"));
}

}  // namespace
}  // namespace velora::content
