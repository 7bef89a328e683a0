/*
 * Table-driven tests of the installer's path helpers, each row holding an input and the exact text
 * expected.
 */
#include "installer/install_paths.h"

#include <gtest/gtest.h>

namespace velora::installer {
namespace {

TEST(InstallPaths, MediumRootAndUrlPathHaveOneBackslashEitherWay) {
  struct Case {
    std::string ownFolder, root, urlPath;
  } cases[] = {
      {"D:\\", "D:", "D:\\"},
      {"D:\\cd", "D:\\cd", "D:\\cd\\"},
      {"D:\\cd\\", "D:\\cd", "D:\\cd\\"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MediumRootOf(c.ownFolder), c.root) << c.ownFolder;
    // UrlPathOf adds its backslash unconditionally, so it is tested on the result of MediumRootOf,
    // which has dropped the one "D:\" ends in.
    EXPECT_EQ(UrlPathOf(MediumRootOf(c.ownFolder)), c.urlPath) << c.ownFolder;
  }
}

TEST(InstallPaths, SourceFoldersTurnSlashesAndDoubledBackslashes) {
  struct Case {
    std::string root, sub, folder;
  } cases[] = {
      {"D:", "", "D:"},
      {"D:", "\\Data\\Fonts", "D:\\Data\\Fonts"},
      {"D:\\cd", "\\Write\\BGF", "D:\\cd\\Write\\BGF"},
      {"D:\\cd\\", "\\M1", "D:\\cd\\M1"},
      {"D:/cd/", "\\Exc", "D:\\cd\\Exc"},
  };
  for (const Case& c : cases) EXPECT_EQ(SourceFolderOf(c.root, c.sub), c.folder) << c.root;
}

TEST(InstallPaths, SpecialFolderAnswerIsCutAtNulAndTrimmed) {
  // The lengths are given because a plain literal would end at its first NUL: "C:\Desk" has 7
  // characters, and three NULs make 10.
  struct Case {
    std::string answer, path;
  } cases[] = {
      {std::string("C:\\Desk\0\0\0", 10), "C:\\Desk"},
      {std::string("  C:\\My Desk  \0junk", 19), "C:\\My Desk"},
      {std::string("\0C:\\Desk", 8), ""},
      {"   ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SpecialFolderPath(c.answer), c.path);
}

}  // namespace
}  // namespace velora::installer
