/*
 * Checks the path, URL, number and text helpers with tables of inputs and with single calls. Many
 * inputs sit on the boundary between two rules, such as a slash against a backslash, a drive
 * letter against a scheme, or the last number that fits 32 bits against the next one.
 */
#include "common/path_helpers.h"

#include <gtest/gtest.h>

namespace velora {
namespace {

// The first row tells the two apart: FileNameOf cuts at the slash and keeps b\c.jpg, while
// LeafName cuts at whichever separator comes last. Without a separator, FileNameOf gives nothing
// and LeafName the whole text.
TEST(PathHelpers, FileNameOfAndLeafName) {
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

// Each backslash is doubled in the source, so the second row turns three backslashes into two. The
// fourth starts with four: the leading pair is kept and the other two become one, which makes
// three.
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

TEST(PathHelpers, OnlyADrivePathIsALocalContentRoot) {
  for (const char* local : {"D:\\", "c:\\Tavri", "Z:\\srv\\course"})
    EXPECT_TRUE(IsLocalContentRoot(local)) << local;
  // D: and 1: are too short to hold a colon and backslash after the first character, and D:/x has
  // the wrong slash.
  for (const char* remote :
       {"http://127.0.0.1/course", "\\\\server\\share", "D:", "D:/x", "", "1:"})
    EXPECT_FALSE(IsLocalContentRoot(remote)) << remote;
}

TEST(PathHelpers, TrimSpacesTrimsOnlySpaces) {
  EXPECT_EQ(TrimSpaces("  ab c  "), "ab c");
  EXPECT_EQ(TrimSpaces("   "), "");
  EXPECT_EQ(TrimSpaces("\tx\r"), "\tx\r");
}

// Each trim names what it takes away.
TEST(PathHelpers, EachTrimTakesItsOwnBlanks) {
  const std::string text = "\v\r\t x y \t\r\n";
  EXPECT_EQ(TrimSpaces(text), text);
  EXPECT_EQ(TrimBlanks(text), text);  // a vertical tab and a line feed are no blanks
  EXPECT_EQ(TrimBlanks(" \t x y \r"), "x y");
  EXPECT_EQ(TrimWhitespace(text), "x y");
  EXPECT_EQ(TrimBlanks(" \t\r"), "");
  EXPECT_EQ(TrimWhitespace(""), "");
}

TEST(PathHelpers, WholeNumbersAsTheSettingsWriteThem) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
    // The result expected of IsDigits, which ignores size: 2147483648 is all digits yet gives no
    // number, while +12 is a number but not all digits.
    bool digits;
  };
  const Case cases[] = {
      {"18", 18, true},
      {"007", 7, true},
      {"+12", 12, false},
      {"-5", -5, false},
      {"2147483647", 2147483647, true},
      {"-2147483648", INT32_MIN, false},
      {"2147483648", std::nullopt, true},
      {"12345678901", std::nullopt, true},  // eleven digits
      {"1.5", std::nullopt, false},
      {" 1", std::nullopt, false},
      {"+", std::nullopt, false},
      {"", std::nullopt, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseWholeNumber(c.text), c.value) << c.text;
    EXPECT_EQ(IsDigits(c.text), c.digits) << c.text;
  }
}

TEST(PathHelpers, ReplaceAllAndCase) {
  EXPECT_EQ(ReplaceAll("a/b//c", "/", "\\"), "a\\b\\\\c");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("x", "", "y"), "x");
  // The byte 0xC7 is no ASCII letter and must come through unchanged.
  EXPECT_EQ(LowerCase("DU1_10A.Wav\xC7"), "du1_10a.wav\xC7");
  EXPECT_TRUE(EqualsIgnoringCase("VekSetting", "veksetting"));
  EXPECT_FALSE(EqualsIgnoringCase("Lang", "Lang1"));
}

}  // namespace
}  // namespace velora
