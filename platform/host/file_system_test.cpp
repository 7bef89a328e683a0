/*
 * Drives the Windows-path file layer against real files: a test builds a file system over a
 * temporary folder, acts on it through Windows paths, then checks the outcome through the same
 * layer or on the host side. Drives C and D are the folders "c" and "d" inside that temporary
 * folder, and Z is the host root, so a test can plant or inspect a file behind the layer's back.
 * Steps within a test build on each other, and their order matters. The last test needs no files
 * and only parses drive map text.
 */
#include "platform/host/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/host/host_files.h"

#include "testing/temp_folder.h"

namespace velora::platform {
namespace {

using testing::HostText;
using testing::TempFolder;
using testing::TestFileSystem;

// Tries a real attribute on the file, since support depends on the file system under the temporary
// folder. The file must exist already, or the probe fails for that reason instead. Hidden and
// system bits are kept in such an attribute, so tests of them skip where this returns false.
bool HostKeepsExtendedAttributes(const std::filesystem::path& file) {
  if (::setxattr(file.c_str(), "user.velora-probe", "1", 1, 0) != 0) return false;
  ::removexattr(file.c_str(), "user.velora-probe");
  return true;
}

TEST(FileSystemPaths, ToHostMapsDrivesSeparatorsAndDots) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  struct Case {
    std::string windows;
    std::filesystem::path host;
  } cases[] = {
      {"C:\\a\\b.txt", temp.path() / "c/a/b.txt"},
      {"c:/a/b.txt", temp.path() / "c/a/b.txt"},
      {"C:\\a\\\\b.txt", temp.path() / "c/a/b.txt"},
      {"C:\\a\\.\\x\\..\\b.txt", temp.path() / "c/a/b.txt"},
      {"C:\\..\\..\\b.txt", temp.path() / "c/b.txt"},
      {"d:\\", temp.path() / "d"},
      {"Z:\\etc\\hostname", "/etc/hostname"},
  };
  for (const Case& c : cases) {
    auto host = files.toHost(c.windows);
    ASSERT_TRUE(host) << c.windows;
    // Both sides are normalized, so the check is about which place is named and not about leftover
    // dots or doubled separators.
    EXPECT_EQ(host->lexically_normal(), c.host.lexically_normal()) << c.windows;
  }
  // In order: empty, no drive, a UNC path, a letter with no folder, a digit as drive, and a colon
  // with no letter before it.
  for (std::string bad : {"", "a\\b", "\\\\server\\share\\x", "Q:\\x", "1:\\x", ":\\x"})
    EXPECT_FALSE(files.toHost(bad)) << bad;
}

TEST(FileSystemPaths, ExistingComponentsKeepTheirSpelling) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  temp.write("c/Data/Vek.ini", "x");
  EXPECT_EQ(*files.toHost("C:\\DATA\\vek.INI"), temp.path() / "c/Data/Vek.ini");
  // Only "data" exists, so it takes the spelling "Data", while "New" and "f.txt" stay as written.
  EXPECT_EQ(*files.toHost("c:\\data\\New\\f.txt"), temp.path() / "c/Data/New/f.txt");
  ASSERT_TRUE(files.writeAll("C:\\DATA\\VEK.INI", "y"));
  EXPECT_EQ(HostText(temp.path() / "c/Data/Vek.ini"), "y");
  // A single name proves the upper-case write landed in the existing file. Linux would otherwise
  // hold Vek.ini and VEK.INI side by side.
  EXPECT_EQ(files.listFiles("c:\\data"), std::vector<std::string>{"Vek.ini"});
}

TEST(FileSystemPaths, FromHostUsesTheClosestDrive) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  // This folder lies under both C and the Z root; the deeper drive folder wins.
  EXPECT_EQ(*files.fromHost(temp.path() / "c/app"), "C:\\app");
  EXPECT_EQ(*files.fromHost(temp.path() / "d"), "D:\\");
  EXPECT_EQ(*files.fromHost("/home/u/app/"), "Z:\\home\\u\\app");
  EXPECT_EQ(*files.fromHost("/"), "Z:\\");
  FileSystem noRoot{DriveMap{}};
  EXPECT_FALSE(noRoot.fromHost("/home"));
}

TEST(FileSystemFiles, WriteReadCopyRenameRemove) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  EXPECT_FALSE(files.exists("C:\\f.txt"));
  EXPECT_FALSE(files.readAll("C:\\f.txt"));
  // The explicit length keeps the zero byte; built from the bare literal, the string would end
  // after "a".
  ASSERT_TRUE(files.writeAll("C:\\f.txt", std::string("a\0b", 3)));
  EXPECT_TRUE(files.exists("c:\\F.TXT"));
  EXPECT_EQ(*files.readAll("C:\\f.txt"), std::string("a\0b", 3));
  ASSERT_TRUE(files.writeAll("C:\\f.txt", "longer text"));
  // Shorter content over longer: writing in place without truncating would leave "songer text".
  ASSERT_TRUE(files.writeAll("C:\\f.txt", "s"));
  EXPECT_EQ(*files.readAll("C:\\f.txt"), "s");

  EXPECT_TRUE(files.copy("C:\\f.txt", "D:\\g.txt"));
  EXPECT_EQ(*files.readAll("D:\\g.txt"), "s");
  EXPECT_FALSE(files.copy("C:\\missing", "D:\\h.txt"));
  EXPECT_FALSE(files.exists("D:\\h.txt"));

  EXPECT_FALSE(files.rename("C:\\f.txt", "D:\\G.TXT"));  // target exists
  EXPECT_TRUE(files.rename("C:\\f.txt", "C:\\F2.txt"));
  // The case-blind lookup finds the source itself under the target name, and that must not count
  // as an existing target.
  EXPECT_TRUE(files.rename("C:\\f2.txt", "C:\\f2.TXT"));  // letter case only
  EXPECT_EQ(files.listFiles("C:\\"), std::vector<std::string>{"f2.TXT"});

  EXPECT_TRUE(files.remove("C:\\F2.txt"));
  EXPECT_FALSE(files.remove("C:\\F2.txt"));
  EXPECT_EQ(files.listFiles("C:\\"), std::vector<std::string>{});
}

TEST(FileSystemFiles, ReplacementIsAtomic) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  ASSERT_TRUE(files.writeAll("C:\\page.htm", "old page"));
  // A reader of the old file keeps seeing it whole: the new bytes went to
  // another file that was renamed into place, not into the old file.
  auto before = files.openForReading("C:\\page.htm");
  ASSERT_TRUE(files.writeAll("C:\\page.htm", "new"));
  ASSERT_TRUE(files.copy("C:\\page.htm", "C:\\copy.htm"));
  char buffer[16];
  // The open reader still maps the old file, which the rename only unlinked from its name, so all
  // 8 old bytes remain readable.
  EXPECT_EQ(std::string(buffer, before->readAt(0, buffer, sizeof buffer)), "old page");
  EXPECT_EQ(*files.readAll("C:\\page.htm"), "new");
  EXPECT_EQ(files.listFiles("C:\\"), (std::vector<std::string>{"copy.htm", "page.htm"}));
}

TEST(FileSystemFiles, NamesOfAnyValidLengthCanBeWritten) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  // 255 bytes is the usual Linux limit for a name. A temporary name that wrapped the target's own
  // in a dot before and a dot plus six characters after would reach 256 at length 248; the hashed
  // one is 25 characters for every target.
  for (size_t length : {1u, 200u, 248u, 255u}) {
    const std::string name(length, 'n');
    ASSERT_TRUE(files.writeAll("C:\\" + name, "long")) << length;
    EXPECT_EQ(*files.readAll("C:\\" + name), "long") << length;
    ASSERT_TRUE(files.writeAll("C:\\" + name, "again")) << length;  // over an existing file
    EXPECT_EQ(HostText(temp.path() / "c" / name), "again") << length;
    EXPECT_TRUE(files.remove("C:\\" + name));
  }
  EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "c"));
}

TEST(FileSystemFiles, AKilledWritesTemporaryFileGoesWithTheNextWrite) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  const std::filesystem::path target = temp.path() / "c/page.htm";
  const std::string prefix = TemporaryPrefixOf(target);
  // A write killed half way left its temporary file; another writer of the
  // same target is still busy with its own (it holds the lock on it).
  temp.write("c/" + prefix + "k1ll3d", "half a pa");
  temp.write("c/" + prefix + "b5sy00", "busy");
  temp.write("c/.page.htm.A1b2C3", "not ours");
  // An flock lock belongs to the open file, not the process, so this descriptor blocks the
  // clean-up's own attempt just as another process would.
  const int busy = ::open((temp.path() / "c" / (prefix + "b5sy00")).c_str(), O_RDONLY);
  ASSERT_GE(busy, 0);
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);
  // The sweep runs once per folder and process, at the first write, so the leftovers must be in
  // place before this call.
  ASSERT_TRUE(files.writeAll("C:\\page.htm", "page"));
  ::close(busy);
  // Only the unlocked leftover is gone. The dotted page.htm name survives because it lacks the
  // ".~" start, and it sorts first since "p" comes before "~".
  EXPECT_EQ(files.listFiles("C:\\"),
            (std::vector<std::string>{".page.htm.A1b2C3", prefix + "b5sy00", "page.htm"}));
  // ".~", 16 hex digits and "." make 19; the clean-up recognizes names of exactly 19 + 6
  // characters.
  EXPECT_EQ(prefix.size(), 19u);
}

TEST(FileSystemFiles, WritesFailWithoutLeavingAnything) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  EXPECT_FALSE(files.writeAll("C:\\missing\\f.txt", "x"));
  EXPECT_FALSE(files.writeAll("Q:\\f.txt", "x"));
  ASSERT_TRUE(files.createFolder("C:\\dir"));
  EXPECT_FALSE(files.writeAll("C:\\dir", "x"));
  ASSERT_TRUE(files.writeAll("C:\\file", "x"));
  EXPECT_FALSE(files.writeAll("C:\\file\\below", "x"));
  // The folder "dir" is absent because listings hold files only.
  EXPECT_EQ(files.listFiles("C:\\"), std::vector<std::string>{"file"});
}

TEST(FileSystemFiles, ReadOnlyFilesRefuseWritesAndDeletes) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  ASSERT_TRUE(files.writeAll("C:\\r.txt", "old"));
  ASSERT_TRUE(files.setAttributes("C:\\r.txt", kAttributeReadOnly));
  EXPECT_EQ(*files.getAttributes("C:\\r.txt"), kAttributeReadOnly);
  // On the host a rename over a file or an unlink needs write permission on the folder, not the
  // file, so these refusals depend on the layer checking the read-only bit itself.
  EXPECT_FALSE(files.writeAll("C:\\r.txt", "new"));
  EXPECT_FALSE(files.copy("C:\\r.txt", "C:\\r.txt"));
  EXPECT_FALSE(files.remove("C:\\r.txt"));
  EXPECT_EQ(*files.readAll("C:\\r.txt"), "old");
  ASSERT_TRUE(files.setAttributes("C:\\r.txt", kAttributeNormal));
  EXPECT_EQ(*files.getAttributes("C:\\r.txt"), kAttributeNormal);
  EXPECT_TRUE(files.remove("C:\\r.txt"));
}

TEST(FileSystemFiles, HiddenAndSystemFilesAreFoundOnlyWhenAsked) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  ASSERT_TRUE(files.writeAll("C:\\h.txt", "x"));
  if (!HostKeepsExtendedAttributes(temp.path() / "c/h.txt"))
    GTEST_SKIP() << "the host file system keeps no user extended attributes";
  // Each round must replace the bits of the one before: system after hidden reads back 0x04, not
  // 0x06. The last value, 0x03, combines the write bits with the extended attribute.
  for (uint32_t bits :
       {kAttributeHidden, kAttributeSystem, kAttributeHidden | kAttributeReadOnly}) {
    ASSERT_TRUE(files.setAttributes("C:\\h.txt", bits));
    EXPECT_EQ(*files.getAttributes("C:\\h.txt"), bits);
    EXPECT_FALSE(files.exists("C:\\h.txt"));
    EXPECT_TRUE(files.exists("C:\\h.txt", Visibility::IncludingHidden));
    EXPECT_EQ(files.listFiles("C:\\"), std::vector<std::string>{"h.txt"});
  }
  ASSERT_TRUE(files.setAttributes("C:\\h.txt", kAttributeNormal));
  EXPECT_TRUE(files.exists("C:\\h.txt"));
}

TEST(FileSystemFolders, CreateRemoveAndAttributes) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  EXPECT_TRUE(files.createFolder("C:\\~temp"));
  EXPECT_FALSE(files.createFolder("c:\\~TEMP"));
  EXPECT_FALSE(files.createFolder("C:\\a\\b"));
  EXPECT_TRUE(files.createFolder("C:\\~temp\\t~101"));
  EXPECT_TRUE(files.folderExists("c:\\~temp\\T~101"));
  // Even the widest visibility finds files only, never a folder.
  EXPECT_FALSE(files.exists("c:\\~temp\\t~101", Visibility::IncludingHidden));
  EXPECT_EQ(*files.getAttributes("C:\\~temp"), kAttributeDirectory);

  // A read-only folder still takes new files, as on Windows.
  ASSERT_TRUE(files.setAttributes("C:\\~temp\\t~101", kAttributeReadOnly));
  EXPECT_TRUE(files.writeAll("C:\\~temp\\t~101\\f", "x"));
  EXPECT_FALSE(files.removeFolder("C:\\~temp\\t~101"));  // not empty
  ASSERT_TRUE(files.remove("C:\\~temp\\t~101\\f"));
  // The folder still carries its read-only attribute here, which does not stop its removal once it
  // is empty.
  EXPECT_TRUE(files.removeFolder("C:\\~temp\\t~101"));
  EXPECT_FALSE(files.removeFolder("C:\\~temp\\t~101"));
  EXPECT_EQ(files.listFiles("C:\\nowhere"), std::vector<std::string>{});
}

TEST(FileSystemFolders, HiddenFolderAttribute) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  ASSERT_TRUE(files.createFolder("C:\\cache"));
  if (!HostKeepsExtendedAttributes(temp.path() / "c/cache"))
    GTEST_SKIP() << "the host file system keeps no user extended attributes";
  ASSERT_TRUE(files.setAttributes("C:\\cache", kAttributeHidden));
  // The folder bit is reported though it was never passed in: 0x10 | 0x02 = 0x12.
  EXPECT_EQ(*files.getAttributes("C:\\cache"), kAttributeDirectory | kAttributeHidden);
  EXPECT_TRUE(files.folderExists("C:\\cache"));
}

TEST(FileSystemFiles, ReaderReadsAtOffsets) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  ASSERT_TRUE(files.writeAll("C:\\p", "0123456789"));
  auto reader = files.openForReading("c:\\P");
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->size(), 10u);
  char buffer[8];
  // 10 bytes less offset 6 leaves 4, although 8 were asked for.
  EXPECT_EQ(reader->readAt(6, buffer, 8), 4u);
  EXPECT_EQ(std::string(buffer, 4), "6789");
  EXPECT_EQ(reader->readAt(10, buffer, 8), 0u);
  // Far past the end, size minus offset would wrap to a huge unsigned number, so the offset has to
  // be compared with the size first.
  EXPECT_EQ(reader->readAt(1u << 31, buffer, 8), 0u);
  EXPECT_FALSE(files.openForReading("C:\\"));
  EXPECT_FALSE(files.openForReading("C:\\none"));
}

// A FIFO where a file should be (a damaged or hostile course) is no file:
// nothing waits for a writer that never comes.
TEST(FileSystemFiles, AFifoIsNoFileAndNothingWaitsOnIt) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  ASSERT_TRUE(files.createFolder("C:\\m1"));
  ASSERT_EQ(::mkfifo((temp.path() / "c/m1/page.s").c_str(), 0600), 0);
  EXPECT_FALSE(files.exists("C:\\m1\\page.s", Visibility::IncludingHidden));
  EXPECT_FALSE(files.openForReading("C:\\m1\\page.s"));
  EXPECT_FALSE(files.readAll("C:\\m1\\page.s"));
  EXPECT_FALSE(files.fileSize("C:\\m1\\page.s"));
  // The host-level reader opens without blocking and then accepts regular files only; a plain
  // read-only open of a FIFO would hang here until a writer came.
  EXPECT_FALSE(ReadHostFile(temp.path() / "c/m1/page.s"));
}

TEST(DriveMapFile, LinesNameLettersAndFolders) {
  DriveMap map;
  // Lines starting with "#" or ";" are skipped, letters may be lower case, and blanks around the
  // letter and folder are dropped. "bad line" has no "=", "FG" is not a single letter and "H="
  // names no folder, which leaves D and E.
  map.addFromText("# CD drive\nd=/media/cdrom\n; note\n  E: = /mnt/e  \nbad line\nFG=/x\nH=\n");
  EXPECT_EQ(*map.folderOf('D'), "/media/cdrom");
  EXPECT_EQ(*map.folderOf('e'), "/mnt/e");
  EXPECT_FALSE(map.folderOf('F'));
  EXPECT_FALSE(map.folderOf('H'));
  EXPECT_EQ(map.letters().size(), 2u);
}

}  // namespace
}  // namespace velora::platform
