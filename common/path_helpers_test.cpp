/*
 * Checks the string helpers with tables of inputs and expected results, many of them chosen where
 * two readings are possible: mixed slashes, runs of separators, a drive letter before "://". Texts
 * that must come back unchanged stand beside those that are altered.
 */
#include "common/path_helpers.h"

#include <gtest/gtest.h>

namespace velora {
namespace {

TEST(PathHelpers, FileNameOfAndLeafName) {
  // The first row has a backslash after the slash: FileNameOf looks for "/" first and keeps
  // b\c.jpg, while LeafName cuts at whichever comes last.
  struct Case {
    std::string path, fileName, leaf;
  } cases[] = {
      {"a/b\\c.jpg", "b\\c.jpg", "c.jpg"},    {"c.jpg", "", "c.jpg"}, {"C:\\m1\\p.s", "p.s", "p.s"},
      {"http://h/x/y.wav", "y.wav", "y.wav"}, {"dir/", "", ""},       {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileNameOf(c.path), c.fileName) << c.path;
    EXPECT_EQ(LeafName(c.path), c.leaf) << c.path;
  }
}

TEST(PathHelpers, CollapseSeparators) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"\\\\srv\\a\\\\b//c", "\\\\srv\\a\\b/c"},
      {"c:\\x\\\\\\y", "c:\\x\\\\y"},
      {"//h//p", "//h/p"},
      {"\\\\\\\\x", "\\\\\\x"},
      {"c:\\~temp\\t~101\\Images\\a.jpg", "c:\\~temp\\t~101\\Images\\a.jpg"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CollapseSeparators(c.in), c.out) << c.in;
}

TEST(PathHelpers, OnlyASchemeAndColonSlashSlashMakeAUrl) {
  struct Case {
    std::string text;
    bool url;
  } cases[] = {
      {"http://127.0.0.1:9/course", true},
      {"HTTPS://host/x", true},
      {"svn+ssh://h/p", true},
      {"\\\\server\\share", false},
      {"//server/share", false},
      {"D:\\", false},
      {"C:\\Velora", false},
      {"c://x", false},  // a drive letter, not a scheme
      {"1http://x", false},
      {"://x", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsUrl(c.text), c.url) << c.text;
}

TEST(PathHelpers, TrimSpacesTrimsOnlySpaces) {
  EXPECT_EQ(TrimSpaces("  ab c  "), "ab c");
  EXPECT_EQ(TrimSpaces("   "), "");
  EXPECT_EQ(TrimSpaces("\tx\r"), "\tx\r");
}

TEST(PathHelpers, ReplaceAllAndCase) {
  EXPECT_EQ(ReplaceAll("a/b//c", "/", "\\"), "a\\b\\\\c");
  // The first two letters are replaced and the search resumes after them, so one a is left over.
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("x", "", "y"), "x");
  // 0xC7 lies outside ASCII and must come through unchanged.
  EXPECT_EQ(LowerCase("DU1_10A.Wav\xC7"), "du1_10a.wav\xC7");
  EXPECT_TRUE(EqualsIgnoringCase("VekSetting", "veksetting"));
  EXPECT_FALSE(EqualsIgnoringCase("Lang", "Lang1"));
}

}  // namespace
}  // namespace velora
