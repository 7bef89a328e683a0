#include "writing/trace_progress.h"

#include <gtest/gtest.h>

#include "testing/temp_folder.h"

namespace velora::writing {
namespace {

class TraceProgress : public ::testing::Test {
 protected:
  // Must stay declared before files_, which is built from it.
  testing::TempFolder temp_;
  platform::FileSystem files_ = testing::TestFileSystem(temp_);
  const std::string file_ = "C:\\tracing.ini";
  const std::string kitab_ = "\xDF\xCA\xC7\xC8";  // Windows-1256
};

TEST_F(TraceProgress, TheBestScoreOfEachTextIsKept) {
  EXPECT_FALSE(BestTraceScore(files_, file_, kitab_));
  EXPECT_EQ(KeepTraceScore(files_, file_, kitab_, {3, 7}).best, (TraceScore{3, 7}));
  EXPECT_EQ(KeepTraceScore(files_, file_, kitab_, {2, 7}).best,
            (TraceScore{3, 7}));  // worse: kept the best
  EXPECT_EQ(KeepTraceScore(files_, file_, "=[x]", {1, 2}).best,
            (TraceScore{1, 2}));  // any text is a key
  EXPECT_EQ(KeepTraceScore(files_, file_, kitab_, {7, 7}).best, (TraceScore{7, 7}));
  EXPECT_EQ(BestTraceScore(files_, file_, kitab_), (TraceScore{7, 7}));
  EXPECT_EQ(BestTraceScore(files_, file_, "=[x]"), (TraceScore{1, 2}));
  EXPECT_EQ(*files_.readAll(file_), "[Best]\nDFCAC7C8=7/7\n3D5B785D=1/2\n");
}

TEST_F(TraceProgress, AScoreThatCannotBeIsNoScore) {
  for (const char* value : {"", "3", "8/7", "1/0", "-1/4", "a/b", "1/2/3", "99999999999/1"}) {
    temp_.write("c/tracing.ini", std::string("[Best]\r\nDFCAC7C8=") + value + "\r\n");
    EXPECT_FALSE(BestTraceScore(files_, file_, kitab_)) << value;
    // A broken entry is replaced by the next score.
    EXPECT_EQ(KeepTraceScore(files_, file_, kitab_, {0, 4}).best, (TraceScore{0, 4})) << value;
  }
}

// A better score that cannot be written (the file read-only here, as a full
// disk refuses the write): the stored best stays the answer, and the failure
// is told.
TEST_F(TraceProgress, ABetterScoreThatCannotBeWrittenLeavesTheStoredBest) {
  temp_.write("c/tracing.ini", "[Best]\nDFCAC7C8=1/4\n");
  ASSERT_TRUE(files_.setAttributes(file_, platform::kAttributeReadOnly));
  const KeptTraceScore kept = KeepTraceScore(files_, file_, kitab_, {4, 4});
  EXPECT_FALSE(kept.saved);
  EXPECT_EQ(kept.best, (TraceScore{1, 4}));
  EXPECT_EQ(BestTraceScore(files_, file_, kitab_), (TraceScore{1, 4}));
  // No score stored yet: none is shown as the best.
  const KeptTraceScore first = KeepTraceScore(files_, "C:\\missing\\deeper\\t.ini", kitab_, {4, 4});
  EXPECT_FALSE(first.saved);
  EXPECT_FALSE(first.best);
}

}  // namespace
}  // namespace velora::writing
