/*
 * Checks how containers are recognised, inflated and unpacked. The tests that touch files make a
 * temporary folder of their own, write the sources below its "c" folder, which the code under test
 * sees as drive C:, and read the result back through the host or the file system. Header and
 * Stream give the two halves of a container apart, so that a case can put a false length or a
 * wrong magic before a good stream, or a good header before garbage. InflateBuffer is tested on
 * strings alone.
 */
#include "content/container.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <zlib.h>
#include <filesystem>

#include "platform/host/http_client.h"
#include "testing/temp_folder.h"

namespace velora::content {
namespace {

using testing::HostText;
using testing::TempFolder;
using testing::TestFileSystem;

// Writes the length low byte first, whatever the byte order of the host. The cast to unsigned
// turns a negative length into its bit pattern before the shift: -7 is 0xFFFFFFF9 and goes out as
// F9 FF FF FF.
std::string Header(int32_t statedLength, std::string_view magic = kContainerMagic) {
  std::string header(magic);
  for (int i = 0; i < 4; ++i)
    header.push_back(static_cast<char>((static_cast<uint32_t>(statedLength) >> (8 * i)) & 0xFF));
  return header;
}

// Cuts the 10 header bytes (6 of magic, 4 of length) off a real container, which leaves the bare
// zlib stream that InflateBuffer takes.
std::string Stream(std::string_view bytes) {
  return MakeContainer(bytes).substr(kContainerHeaderSize);
}

TEST(Container, IsContainerFileTable) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  using enum ContainerFault;
  // A byte order mark, then a zero after each byte: a container saved again as UTF-16 text. The
  // magic no longer stands at the start, so this is another kind of file and not a container cut
  // short.
  std::string utf16 = "\xFF\xFE";
  for (char c : MakeContainer("<html>")) utf16 += {c, '\0'};
  // In the rows that are no container statedLength stays 0, even for ten.s, whose header says 5.
  // eleven.s is the shortest container, one byte past the header, and its negative length is
  // reported as it stands: judging the length is left to the inflate. short.s and tiny.s are both
  // under 10 bytes; only the first agrees with the start of the magic.
  struct Case {
    std::string name, bytes;
    bool isContainer;
    int32_t statedLength;
    ContainerFault fault;
  } cases[] = {
      {"page.s", MakeContainer("<html>"), true, 6, None},
      {"ten.s", Header(5), false, 0, CutShort},  // header only
      {"eleven.s", Header(-7) + "x", true, -7, None},
      {"lower.s", Header(5, "vekrzs") + "xxxx", false, 0, NoMagic},
      {"short.s", "Vekr", false, 0, CutShort},
      {"html.s", "<html>page</html>", false, 0, NoMagic},
      {"tiny.s", "<a>", false, 0, NoMagic},
      {"utf16.s", utf16, false, 0, NoMagic},
      {"empty.s", "", false, 0, Empty},
  };
  for (const Case& c : cases) {
    temp.write("c/" + c.name, c.bytes);
    ContainerTest test = IsContainerFile(files, "C:\\" + c.name);
    EXPECT_EQ(test.isContainer, c.isContainer) << c.name;
    EXPECT_EQ(test.statedLength, c.statedLength) << c.name;
    EXPECT_EQ(test.fault, c.fault) << c.name;
  }
  EXPECT_EQ(IsContainerFile(files, "C:\\missing.s").fault, Missing);
  EXPECT_EQ(IsContainerFile(files, "").fault, Missing);
  std::filesystem::create_directories(temp.path() / "c/folder.s");
  EXPECT_EQ(IsContainerFile(files, "C:\\folder.s").fault, Folder);
  EXPECT_EQ(IsContainerFile(files, "C:\\").fault, Folder);
  if (geteuid() != 0) {  // root reads every file
    ASSERT_TRUE(files.setAttributes("C:\\page.s", platform::kAttributeNormal));
    // Done on the host: the file can still be found but not opened, which tells Unreadable from
    // Missing. It comes last because the table above needs page.s readable.
    std::filesystem::permissions(temp.path() / "c/page.s", std::filesystem::perms::none);
    EXPECT_EQ(IsContainerFile(files, "C:\\page.s").fault, Unreadable);
  }
}

TEST(Container, HiddenContainersAreFound) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  ASSERT_TRUE(files.writeAll("C:\\h.s", MakeContainer("abc")));
  ASSERT_TRUE(files.setAttributes("C:\\h.s", platform::kAttributeHidden));
  EXPECT_TRUE(IsContainerFile(files, "C:\\h.s").isContainer);
  EXPECT_EQ(ContainerFault::None, UnpackContainer(files, "C:\\h.s", "C:\\out.htm"));
  EXPECT_EQ(*files.readAll("C:\\out.htm"), "abc");
}

TEST(Container, InflateBufferTable) {
  const std::string page(5000, 'p');
  // Varied text of exactly 300000 bytes: the loop may overshoot with the last number it adds, and
  // resize cuts the excess.
  std::string bigPage;
  for (int i = 0; bigPage.size() < 300000; ++i) bigPage += std::to_string(i * 7919) + " ";
  bigPage.resize(300000);
  // The output has room for statedLength + 1 bytes, so a page of 5000 fits a stated 4999 (room for
  // 5000) but not 4998 (room for 4999). In the failing rows result repeats the input, since a
  // failed inflate must leave data as it was. A stream cut off gives Z_DATA_ERROR; Z_BUF_ERROR
  // stands for too little room or a length out of range.
  struct Case {
    std::string name, data;
    int32_t statedLength;
    int status;
    std::string result;
  } cases[] = {
      {"exact", Stream(page), 5000, Z_OK, page},
      {"a page beyond the first buffer", Stream(bigPage), 300000, Z_OK, bigPage},
      {"a big page one byte too long", Stream(bigPage), 299998, Z_BUF_ERROR, Stream(bigPage)},
      {"the largest stated length, a small page", Stream("abc"), kMaxContainerLength, Z_OK, "abc"},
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

// A 29-byte container whose header states 256 MiB: the buffer grows with what
// the stream gives, it is not the stated length allocated up front.
TEST(Container, AStatedLengthIsNotAllocatedBeforeTheStreamGivesIt) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  std::string container = MakeContainer("tiny");
  // The bytes 00 00 00 10, read low byte first, make 0x10000000, which is 256 << 20 and the
  // largest length still accepted. The count of 4 is needed because the literal begins with a zero
  // byte and would otherwise give an empty string.
  container.replace(kContainerMagic.size(), 4, std::string("\0\0\0\x10", 4));  // 256 MiB
  temp.write("c/claims.s", container);
  struct rusage before, after;
  getrusage(RUSAGE_SELF, &before);
  EXPECT_EQ(ContainerFault::None, UnpackContainer(files, "C:\\claims.s", "C:\\out.htm"));
  getrusage(RUSAGE_SELF, &after);
  EXPECT_EQ(*files.readAll("C:\\out.htm"), "tiny");
  // ru_maxrss is the peak of the process, so the difference is how far unpacking raised that peak:
  // 16 MiB is ample for a four-byte page and far below the 256 MiB stated.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024);  // KiB
}

TEST(Container, UnpackReplacesTheTargetWhole) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  // Longer than the new page, so that writing over it in place would leave a tail of old text.
  temp.write("c/target.htm", std::string(10000, 'o'));
  temp.write("c/page.s", MakeContainer("new page"));
  // Names the existing target.htm in other letters: case does not matter, so that file must be the
  // one replaced.
  EXPECT_EQ(ContainerFault::None, UnpackContainer(files, "C:\\page.s", "C:\\TARGET.htm"));
  EXPECT_EQ(HostText(temp.path() / "c/target.htm"), "new page");
  // An empty page is a success: None with an empty target, where a failed inflate gives CutShort
  // with an empty target.
  temp.write("c/zero.s", MakeContainer(""));
  EXPECT_EQ(ContainerFault::None, UnpackContainer(files, "C:\\zero.s", "C:\\target.htm"));
  EXPECT_EQ(HostText(temp.path() / "c/target.htm"), "");
}

TEST(Container, NoContainerLeavesTheTargetUntouched) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  temp.write("c/target.htm", "old");
  // A bare header is refused before the target is touched, unlike a longer file with a bad stream,
  // which empties it.
  temp.write("c/ten.s", Header(3));
  temp.write("c/plain.s", "<html>plain</html>");
  const std::pair<std::string, ContainerFault> cases[] = {
      {"C:\\ten.s", ContainerFault::CutShort},
      {"C:\\plain.s", ContainerFault::NoMagic},
      {"C:\\missing.s", ContainerFault::Missing}};
  for (const auto& [source, fault] : cases) {
    EXPECT_EQ(UnpackContainer(files, source, "C:\\target.htm"), fault) << source;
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
  // Growing the file adds zeros after the stream and leaves header and stream whole, so the size
  // alone decides between big.s and cap.s.
  std::filesystem::resize_file(temp.path() / "c/big.s", platform::kMaxDownloadBytes + 1);
  std::filesystem::resize_file(temp.path() / "c/cap.s", platform::kMaxDownloadBytes);
  EXPECT_FALSE(IsContainerFile(files, "C:\\big.s").isContainer);
  EXPECT_EQ(UnpackContainer(files, "C:\\big.s", "C:\\target.htm"), ContainerFault::TooLarge);
  EXPECT_EQ(HostText(temp.path() / "c/target.htm"), "old");
  EXPECT_TRUE(IsContainerFile(files, "C:\\cap.s").isContainer);
}

TEST(Container, AStreamThatDoesNotInflateGivesAnEmptyTarget) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  temp.write("c/target.htm", "old page");
  // Three failures behind a good magic: bytes that are no zlib stream, a negative length before a
  // good stream, and 21 bytes of page where 2 + 1 fit.
  temp.write("c/corrupt.s", Header(100) + "garbage, not a zlib stream");
  temp.write("c/hostile.s", Header(-5) + Stream("abc"));
  temp.write("c/toolong.s", Header(2) + Stream("more than three bytes"));
  for (std::string source : {"C:\\corrupt.s", "C:\\hostile.s", "C:\\toolong.s"}) {
    // Written again for each source, because the one before has emptied the target.
    temp.write("c/target.htm", "old page");
    EXPECT_EQ(UnpackContainer(files, source, "C:\\target.htm"), ContainerFault::CutShort) << source;
    EXPECT_EQ(HostText(temp.path() / "c/target.htm"), "") << source;
  }
}

TEST(Container, AnUnwritableTargetIsSkipped) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  temp.write("c/page.s", MakeContainer("page"));
  temp.write("c/locked.htm", "old");
  ASSERT_TRUE(files.setAttributes("C:\\locked.htm", platform::kAttributeReadOnly));
  // None speaks for the container, not for the target: a read-only file or a folder that does not
  // exist leaves the result as it is. Whoever needs the page must look at the target.
  EXPECT_EQ(ContainerFault::None, UnpackContainer(files, "C:\\page.s", "C:\\locked.htm"));
  EXPECT_EQ(HostText(temp.path() / "c/locked.htm"), "old");
  EXPECT_EQ(ContainerFault::None, UnpackContainer(files, "C:\\page.s", "C:\\no\\such\\folder.htm"));
}

}  // namespace
}  // namespace velora::content
