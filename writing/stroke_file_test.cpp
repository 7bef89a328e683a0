/*
 * Runs ReadStrokeFile against real files in a temporary folder and checks the outcome, the message
 * boxes shown and the state of the point table. The fixture fills the table with leftovers first,
 * so both a missed clearing and an unwanted one show up. Read writes bytes to disk and reads them
 * back through a Windows path; ExpectTable or ExpectUntouched then judges the table. Parameter
 * lists hold the good and the faulty files, and separate tests cover missing files, a wrong magic,
 * repeated reads, size and path case.
 */
#include "writing/stroke_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/file_system.h"
#include "platform/message_box.h"
#include "testing/temp_folder.h"

namespace velora::writing {
namespace {

class RecordedMessages : public platform::MessageBoxes {
 public:
  int messageBox(const std::string& text, int buttons, const std::string&) override {
    shown.push_back(text);
    EXPECT_EQ(buttons, platform::kMsgOkOnly);
    return platform::kMsgOk;
  }
  bool inputBox(const std::string&, const std::string&, const std::string&, std::string&) override {
    ADD_FAILURE() << "no input box expected";
    return false;
  }
  std::vector<std::string> shown;
};

struct Record {
  int tag;
  int x;
  int y;
};

// Built by length, because a "\0\0" literal would convert to an empty string.
const std::string kTwoZeros(2, '\0');

// Unlike the builder for valid files, this one takes the tag and the framing bytes too, so that a
// case can spoil any of them. Coordinates go low byte first: 300 (0x012C) becomes 2C 01.
std::string StrokeFileBytes(const std::vector<Record>& records,
                            const std::string& reserved = kTwoZeros,
                            const std::string& trailer = kTwoZeros,
                            const std::string& magic = "Vek_Art") {
  std::string bytes = magic + reserved;
  for (const Record& r : records) {
    for (int v : {r.tag, r.x & 0xFF, r.x >> 8, r.y & 0xFF, r.y >> 8})
      bytes.push_back(static_cast<char>(v));
  }
  return bytes + trailer;
}

// Record i is {3, i, 7i}, with both coordinates wrapped to stay at or below 32767: for i = 4682,
// 7i = 32774 becomes 6. X is not 0 for the counts used here, so no stored point looks like a
// cleared entry.
std::vector<Record> Points(int count) {
  std::vector<Record> records;
  for (int i = 1; i <= count; ++i) records.push_back({3, i % 32768, (i * 7) % 32768});
  return records;
}

class StrokeFiles : public ::testing::Test {
 protected:
  StrokeFiles() {
    // A table left by an earlier, different file.
    for (int i = 1; i <= kMaxStrokePoints; ++i) state->StrokePoints[i] = {-1, -1};
    // No case expects 77 after a read that changes the table, so a count left over is noticed.
    state->StrokePointCount = 77;
  }

  StrokeFileOutcome Read(const std::string& bytes) {
    temp.write("c/Write/199", bytes);
    return ReadStrokeFile("C:\\Write\\199", files, messages, *state);
  }

  // The table is 1-based while stored is 0-based. The count is passed separately because after a
  // fault it is one more than the points stored. Entries past the stored ones must be zero; the
  // loop stops at the first that is not, to avoid thousands of failures.
  void ExpectTable(const std::vector<Record>& stored, int count) {
    EXPECT_EQ(state->StrokePointCount, count);
    for (std::size_t i = 0; i < stored.size(); ++i) {
      EXPECT_EQ(state->StrokePoints[i + 1].X, stored[i].x) << i + 1;
      EXPECT_EQ(state->StrokePoints[i + 1].Y, stored[i].y) << i + 1;
    }
    for (int i = static_cast<int>(stored.size()) + 1; i <= kMaxStrokePoints; ++i) {
      if (state->StrokePoints[i].X != 0 || state->StrokePoints[i].Y != 0) {
        ADD_FAILURE() << "entry " << i << " not cleared";
        break;
      }
    }
  }

  void ExpectUntouched() {
    EXPECT_EQ(state->StrokePointCount, 77);
    EXPECT_EQ(state->StrokePoints[1].X, -1);
    EXPECT_EQ(state->StrokePoints[kMaxStrokePoints].Y, -1);
  }

  testing::TempFolder temp;
  // Built from temp, so temp must stay declared before it.
  platform::FileSystem files = testing::TestFileSystem(temp);
  RecordedMessages messages;
  std::unique_ptr<SessionState> state = std::make_unique<SessionState>();
};

struct LoadedCase {
  const char* name;
  std::string bytes;
  std::vector<Record> points;
};

class LoadedStrokeFiles : public StrokeFiles, public ::testing::WithParamInterface<LoadedCase> {};

TEST_P(LoadedStrokeFiles, HoldTheFilesPoints) {
  EXPECT_EQ(Read(GetParam().bytes), StrokeFileOutcome::Loaded);
  EXPECT_TRUE(messages.shown.empty());
  ExpectTable(GetParam().points, static_cast<int>(GetParam().points.size()));
}

// The smallest file is 7 + 2 + 5 + 2 = 16 bytes. The second case starts its trailer with 3, the
// record tag, so the end must be found by length and not by tag; its {0, 0} record looks like a
// cleared entry, and only the count shows it was read.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadedStrokeFiles,
    ::testing::Values(
        LoadedCase{"OneRecordIn16Bytes", StrokeFileBytes({{3, 20, 1}}), {{3, 20, 1}}},
        LoadedCase{"AnyReservedAndTrailerBytes",
                   StrokeFileBytes({{3, 300, 258}, {3, 0, 0}}, "\xFF\x07", "\x03\xFF"),
                   {{3, 300, 258}, {3, 0, 0}}},
        LoadedCase{"LargestCoordinates", StrokeFileBytes({{3, 32767, 32767}}), {{3, 32767, 32767}}},
        LoadedCase{"ExactlyTenThousandRecords", StrokeFileBytes(Points(10000)), Points(10000)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StrokeFiles, NoFileIsMissingAndShowsNothing) {
  temp.folder("c/Write/BGF");
  for (const char* path : {"C:\\Write\\BGF\\200", "C:\\Write\\BGF", "Q:\\Write\\200"}) {
    EXPECT_EQ(ReadStrokeFile(path, files, messages, *state), StrokeFileOutcome::Missing) << path;
  }
  EXPECT_TRUE(messages.shown.empty());
  ExpectUntouched();
}

TEST_F(StrokeFiles, WrongMagicIsUnknownFormatAndLeavesTheTable) {
  for (const std::string& bytes :
       {StrokeFileBytes({{3, 1, 1}}, kTwoZeros, kTwoZeros, "vek_Art"),
        StrokeFileBytes({{3, 1, 1}}, kTwoZeros, kTwoZeros, "Vek_Arx"), std::string(),
        std::string("Vek_Ar"), std::string("VEK_ART  ")}) {
    // The recorder keeps texts across the loop, and each file must show exactly one.
    messages.shown.clear();
    EXPECT_EQ(Read(bytes), StrokeFileOutcome::Rejected);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Unknown Format"});
    ExpectUntouched();
  }
}

struct ErrorCase {
  const char* name;
  std::string bytes;
  std::vector<Record> stored;  // the records before the bad one
  int count;
};

class BadStrokeFiles : public StrokeFiles, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(BadStrokeFiles, ShowErrorAndKeepTheRecordsBefore) {
  EXPECT_EQ(Read(GetParam().bytes), StrokeFileOutcome::Rejected);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Error"});
  ExpectTable(GetParam().stored, GetParam().count);
}

// 7 + 2 + 2 * 5 + 2 = 21 bytes; the length cases below cut or extend this.
const std::string kTwoPoints = StrokeFileBytes({{3, 5, 6}, {3, 7, 8}});

// In each case count is the number of stored records plus one. At 20 or 19 bytes the second record
// no longer leaves two bytes for the trailer, so one point stays and the count is 2. At 22 bytes
// both records fit, but the three bytes left are neither a trailer nor a record, so the count is
// 3.
INSTANTIATE_TEST_SUITE_P(
    Files, BadStrokeFiles,
    ::testing::Values(
        ErrorCase{"TagTwoAsThirdRecord",
                  StrokeFileBytes({{3, 5, 6}, {3, 7, 8}, {2, 9, 9}, {3, 1, 1}}),
                  {{3, 5, 6}, {3, 7, 8}},
                  3},
        ErrorCase{"FirstTagWrong", StrokeFileBytes({{0, 5, 6}}), {}, 1},
        ErrorCase{"NoRecord", StrokeFileBytes({}), {}, 1}, ErrorCase{"MagicOnly", "Vek_Art", {}, 1},
        ErrorCase{"OneByteShort", kTwoPoints.substr(0, kTwoPoints.size() - 1), {{3, 5, 6}}, 2},
        ErrorCase{"OneByteLong", kTwoPoints + "x", {{3, 5, 6}, {3, 7, 8}}, 3},
        ErrorCase{"FourBytesLong", kTwoPoints + "\x03xyz", {{3, 5, 6}, {3, 7, 8}}, 3},
        ErrorCase{"TrailerMissing", kTwoPoints.substr(0, kTwoPoints.size() - 2), {{3, 5, 6}}, 2},
        ErrorCase{"XAbove32767", StrokeFileBytes({{3, 1, 2}, {3, 32768, 2}}), {{3, 1, 2}}, 2},
        ErrorCase{"YAbove32767", StrokeFileBytes({{3, 1, 2}, {3, 1, 65535}}), {{3, 1, 2}}, 2},
        ErrorCase{"TenThousandAndOneRecords", StrokeFileBytes(Points(10001)), Points(10000),
                  10001}),
    [](const auto& test) { return std::string(test.param.name); });

// Entries 2 to 50 come from the first file and must be zero after the second.
TEST_F(StrokeFiles, SecondFileClearsWhatALongerFirstLeft) {
  ASSERT_EQ(Read(StrokeFileBytes(Points(50))), StrokeFileOutcome::Loaded);
  ASSERT_EQ(Read(StrokeFileBytes({{3, 9, 9}})), StrokeFileOutcome::Loaded);
  ExpectTable({{3, 9, 9}}, 1);
}

// The count stops at 10001 however many bytes follow.
TEST_F(StrokeFiles, HugeFileIsRejectedAfterAFullTable) {
  std::string bytes = StrokeFileBytes(Points(10000)) + std::string(4'000'000, '\x03');
  EXPECT_EQ(Read(bytes), StrokeFileOutcome::Rejected);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Error"});
  ExpectTable(Points(10000), 10001);
}

TEST_F(StrokeFiles, PathComponentsMatchWithoutRegardToCase) {
  temp.write("c/Prog/Write/BGF/199", StrokeFileBytes({{3, 4, 5}}));
  EXPECT_EQ(ReadStrokeFile("C:\\prog\\WRITE\\bgf\\199", files, messages, *state),
            StrokeFileOutcome::Loaded);
  ExpectTable({{3, 4, 5}}, 1);
}

}  // namespace
}  // namespace velora::writing
