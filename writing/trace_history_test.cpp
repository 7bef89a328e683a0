#include "writing/trace_history.h"

#include <gtest/gtest.h>

#include "testing/temp_folder.h"

namespace velora::writing {
namespace {

class TraceHistoryTest : public ::testing::Test {
 protected:
  testing::TempFolder temp_;
  platform::FileSystem files_ = testing::TestFileSystem(temp_);
  const std::string file_ = "C:\\velora\\tracing.ini";
  const std::string ba_ = "\xC8\xF3", ta_ = "\xCA\xF3", jim_ = "\xCC\xF3";  // Windows-1256
};

TEST_F(TraceHistoryTest, EachTextKeepsItsBestItsCountAndWhenItWasLastTraced) {
  EXPECT_TRUE(ReadTraceHistory(files_, file_).texts.empty());  // no file yet
  EXPECT_FALSE(files_.exists(file_));
  for (const auto& [text, score] : {std::pair{ba_, TraceScore{3, 3}},
                                    {ta_, TraceScore{1, 4}},
                                    {ba_, TraceScore{2, 3}},
                                    {jim_, TraceScore{1, 4}}}) {
    ASSERT_TRUE(CountTrace(files_, file_, text));
    KeepTraceScore(files_, file_, text, score);
  }
  const TraceHistory history = ReadTraceHistory(files_, file_);
  EXPECT_FALSE(history.setAside);
  ASSERT_EQ(history.texts.size(), 3u);
  EXPECT_EQ(history.texts[0], (TracedText{ba_, TraceScore{3, 3}, 2, 3}));
  EXPECT_EQ(history.texts[1], (TracedText{ta_, TraceScore{1, 4}, 1, 2}));
  EXPECT_EQ(history.texts[2], (TracedText{jim_, TraceScore{1, 4}, 1, 4}));
  // The lowest share first; of two alike, the one traced longest ago.
  const auto next = TextsToPractise(history, 2);
  ASSERT_EQ(next.size(), 2u);
  EXPECT_EQ(next[0].text, ta_);
  EXPECT_EQ(next[1].text, jim_);
}

TEST_F(TraceHistoryTest, ADamagedFileIsSetAsideAndAFreshOneSaysSoUntilTold) {
  for (const std::string& damaged :
       {std::string("\x89PNG\r\n\x1a\n\0\0", 10), std::string("[Best]\nC8F3=3/3\nthis is no key\n"),
        std::string("[Best\nC8F3=3/3\n")}) {
    temp_.write("c/velora/tracing.ini", damaged);
    TraceHistory history = ReadTraceHistory(files_, file_);
    EXPECT_TRUE(history.setAside);
    EXPECT_TRUE(history.texts.empty());
    EXPECT_EQ(files_.readAll(file_ + ".damaged").value_or(""), damaged);  // kept as it was
    // Traces go on in the fresh file; the note stays until the learner is told.
    ASSERT_TRUE(CountTrace(files_, file_, ba_));
    history = ReadTraceHistory(files_, file_);
    EXPECT_TRUE(history.setAside);
    ASSERT_EQ(history.texts.size(), 1u);
    ForgetSetAside(files_, file_);
    EXPECT_FALSE(ReadTraceHistory(files_, file_).setAside);
    EXPECT_EQ(ReadTraceHistory(files_, file_).texts.size(), 1u);
    files_.remove(file_);
  }
  // Counting a trace into a damaged file sets it aside first.
  temp_.write("c/velora/tracing.ini", std::string("\0\0\0", 3));
  ASSERT_TRUE(CountTrace(files_, file_, jim_));
  const TraceHistory history = ReadTraceHistory(files_, file_);
  EXPECT_TRUE(history.setAside);
  ASSERT_EQ(history.texts.size(), 1u);
  EXPECT_EQ(history.texts[0].times, 1);
}

TEST_F(TraceHistoryTest, EntriesThatCannotBeAreLeftOut) {
  // Readable INI text with keys that are no text in hex, or counts that are
  // no counts: skipped, not a damaged file.
  temp_.write("c/velora/tracing.ini",
              "[Best]\nC8F3=3/3\nXYZ=1/1\nCAF3=9/4\n[Times]\nC8F3=-2\nCCF3=many\n");
  const TraceHistory history = ReadTraceHistory(files_, file_);
  EXPECT_FALSE(history.setAside);
  ASSERT_EQ(history.texts.size(), 1u);
  EXPECT_EQ(history.texts[0], (TracedText{ba_, TraceScore{3, 3}, 0, 0}));
}

}  // namespace
}  // namespace velora::writing
