#include "content/container.h"

#include <gtest/gtest.h>

#include <zlib.h>
#include <filesystem>

#include "platform/host/http_client.h"
#include "testing/temp_folder.h"

namespace velora::content {
namespace {

using testing::HostText;
using testing::TempFolder;
using testing::TestFileSystem;

std::string Header(int32_t statedLength, std::string_view magic = kContainerMagic) {
  std::string header(magic);
  for (int i = 0; i < 4; ++i)
    header.push_back(static_cast<char>((static_cast<uint32_t>(statedLength) >> (8 * i)) & 0xFF));
  return header;
}

std::string Stream(std::string_view bytes) {
  return MakeContainer(bytes).substr(kContainerHeaderSize);
}

TEST(Container, IsContainerFileTable) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  struct Case {
    std::string name, bytes;
    bool isContainer;
    int32_t statedLength;
  } cases[] = {
      {"page.s", MakeContainer("<html>"), true, 6},
      {"ten.s", Header(5), false, 0},  // header only
      {"eleven.s", Header(-7) + "x", true, -7},
      {"lower.s", Header(5, "vekrzs") + "xxxx", false, 0},
      {"short.s", "Vekr", false, 0},
      {"empty.s", "", false, 0},
  };
  for (const Case& c : cases) {
    temp.write("c/" + c.name, c.bytes);
    ContainerTest test = IsContainerFile(files, "C:\\" + c.name);
    EXPECT_EQ(test.isContainer, c.isContainer) << c.name;
    EXPECT_EQ(test.statedLength, c.statedLength) << c.name;
  }
  EXPECT_FALSE(IsContainerFile(files, "C:\\missing.s").isContainer);
  EXPECT_FALSE(IsContainerFile(files, "C:\\").isContainer);
}

TEST(Container, HiddenContainersAreFound) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  ASSERT_TRUE(files.writeAll("C:\\h.s", MakeContainer("abc")));
  ASSERT_TRUE(files.setAttributes("C:\\h.s", platform::kAttributeHidden));
  EXPECT_TRUE(IsContainerFile(files, "C:\\h.s").isContainer);
  EXPECT_TRUE(UnpackContainer(files, "C:\\h.s", "C:\\out.htm"));
  EXPECT_EQ(*files.readAll("C:\\out.htm"), "abc");
}

TEST(Container, InflateBufferTable) {
  const std::string page(5000, 'p');
  struct Case {
    std::string name, data;
    int32_t statedLength;
    int status;
    std::string result;
  } cases[] = {
      {"exact", Stream(page), 5000, Z_OK, page},
      {"one short is room enough", Stream(page), 4999, Z_OK, page},
      {"two short", Stream(page), 4998, Z_BUF_ERROR, Stream(page)},
      {"stated longer", Stream("abc"), 100, Z_OK, "abc"},
      {"empty page", Stream(""), 0, Z_OK, ""},
      {"corrupt", "not zlib at all", 100, Z_DATA_ERROR, "not zlib at all"},
      {"truncated", Stream(page).substr(0, 8), 5000, Z_DATA_ERROR, Stream(page).substr(0, 8)},
      {"negative length", Stream("abc"), -1, Z_BUF_ERROR, Stream("abc")},
      {"huge length", Stream("abc"), kMaxContainerLength + 1, Z_BUF_ERROR, Stream("abc")},
  };
  for (Case& c : cases) {
    std::string data = c.data;
    EXPECT_EQ(InflateBuffer(data, c.statedLength), c.status) << c.name;
    EXPECT_EQ(data, c.result) << c.name;
  }
}

TEST(Container, UnpackReplacesTheTargetWhole) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  temp.write("c/target.htm", std::string(10000, 'o'));
  temp.write("c/page.s", MakeContainer("new page"));
  EXPECT_TRUE(UnpackContainer(files, "C:\\page.s", "C:\\TARGET.htm"));
  EXPECT_EQ(HostText(temp.path() / "c/target.htm"), "new page");
  temp.write("c/zero.s", MakeContainer(""));
  EXPECT_TRUE(UnpackContainer(files, "C:\\zero.s", "C:\\target.htm"));
  EXPECT_EQ(HostText(temp.path() / "c/target.htm"), "");
}

TEST(Container, NoContainerLeavesTheTargetUntouched) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  temp.write("c/target.htm", "old");
  temp.write("c/ten.s", Header(3));
  temp.write("c/plain.s", "<html>plain</html>");
  for (std::string source : {"C:\\ten.s", "C:\\plain.s", "C:\\missing.s"}) {
    EXPECT_FALSE(UnpackContainer(files, source, "C:\\target.htm")) << source;
    EXPECT_EQ(HostText(temp.path() / "c/target.htm"), "old") << source;
  }
}

// A sparse container past the download cap is not read at all: nothing
// there. At the cap itself it is still one.
TEST(Container, AContainerLargerThanADownloadIsNotThere) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  temp.write("c/target.htm", "old");
  for (const char* name : {"c/big.s", "c/cap.s"}) temp.write(name, MakeContainer("page"));
  std::filesystem::resize_file(temp.path() / "c/big.s", platform::kMaxDownloadBytes + 1);
  std::filesystem::resize_file(temp.path() / "c/cap.s", platform::kMaxDownloadBytes);
  EXPECT_FALSE(IsContainerFile(files, "C:\\big.s").isContainer);
  EXPECT_FALSE(UnpackContainer(files, "C:\\big.s", "C:\\target.htm"));
  EXPECT_EQ(HostText(temp.path() / "c/target.htm"), "old");
  EXPECT_TRUE(IsContainerFile(files, "C:\\cap.s").isContainer);
}

TEST(Container, AStreamThatDoesNotInflateGivesAnEmptyTarget) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  temp.write("c/target.htm", "old page");
  temp.write("c/corrupt.s", Header(100) + "garbage, not a zlib stream");
  temp.write("c/hostile.s", Header(-5) + Stream("abc"));
  temp.write("c/toolong.s", Header(2) + Stream("more than three bytes"));
  for (std::string source : {"C:\\corrupt.s", "C:\\hostile.s", "C:\\toolong.s"}) {
    temp.write("c/target.htm", "old page");
    EXPECT_TRUE(UnpackContainer(files, source, "C:\\target.htm")) << source;
    EXPECT_EQ(HostText(temp.path() / "c/target.htm"), "") << source;
  }
}

TEST(Container, AnUnwritableTargetIsSkipped) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  temp.write("c/page.s", MakeContainer("page"));
  temp.write("c/locked.htm", "old");
  ASSERT_TRUE(files.setAttributes("C:\\locked.htm", platform::kAttributeReadOnly));
  EXPECT_TRUE(UnpackContainer(files, "C:\\page.s", "C:\\locked.htm"));
  EXPECT_EQ(HostText(temp.path() / "c/locked.htm"), "old");
  EXPECT_TRUE(UnpackContainer(files, "C:\\page.s", "C:\\no\\such\\folder.htm"));
}

}  // namespace
}  // namespace velora::content
