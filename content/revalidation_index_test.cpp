/*
 * Checks the index through its file: what one object stores a second one must read back, and lines
 * that do not fit must not hide those that do.
 */
#include "content/revalidation_index.h"

#include <gtest/gtest.h>

#include "testing/temp_folder.h"

namespace velora::content {
namespace {

TEST(RevalidationIndex, ValidatorsOutliveTheRunAndDamagedLinesAreSkipped) {
  testing::TempFolder temp;
  temp.folder("c/app");
  platform::FileSystem files = testing::TestFileSystem(temp);
  const std::string root = "C:\\app";
  {
    // This object is gone at the end of the block, so the later finds can be answered from the
    // file alone.
    RevalidationIndex index;
    index.store(files, root, "C:\\app\\Images\\a.jpg",
                {"\"5f-a\"", "Fri, 01 Jan 2027 10:00:00 GMT"});
    index.store(files, root, "C:\\app\\m1\\p1.s", {"\"9-p\"", ""});
    index.store(files, root, "C:\\app\\Sounds\\gone.wav", {"\"1\"", ""});
    index.store(files, root, "C:\\app\\Sounds\\gone.wav", {});  // removed again
  }
  EXPECT_EQ(testing::HostText(temp.path() / "c/app/.validators"),
            "\\images\\a.jpg\t\"5f-a\"\tFri, 01 Jan 2027 10:00:00 GMT\n\\m1\\p1.s\t\"9-p\"\t\n");

  RevalidationIndex later;  // the next run
  // Root and name are both spelled in another case here, yet lead to the same key.
  const platform::HttpValidators picture = later.find(files, root, "C:\\APP\\images\\A.JPG");
  EXPECT_EQ(picture.etag, "\"5f-a\"");
  EXPECT_EQ(picture.lastModified, "Fri, 01 Jan 2027 10:00:00 GMT");
  EXPECT_EQ(later.find(files, root, "C:\\app\\m1\\p1.s").etag, "\"9-p\"");
  EXPECT_TRUE(later.find(files, root, "C:\\app\\Sounds\\gone.wav").empty());

  // One tab, three tabs and an empty name are each refused; the last line fits, with an empty
  // date.
  temp.write("c/app/.validators", "\\a\tone\n\\b\ttoo\tmany\tfields\n\t\"x\"\t\n\\c\t\"c\"\t\n");
  // A new object is needed, as "later" has already loaded this root and would not read the file
  // again.
  RevalidationIndex damaged;
  EXPECT_TRUE(damaged.find(files, root, "C:\\app\\a").empty());
  EXPECT_TRUE(damaged.find(files, root, "C:\\app\\b").empty());
  EXPECT_EQ(damaged.find(files, root, "C:\\app\\c").etag, "\"c\"");
}

}  // namespace
}  // namespace velora::content
