/*
 * Checks the path rule from the single name up to the joined string, using tables of accepted and
 * refused inputs. The loops stream the current input into the failure message, so a failing row
 * can be told from the others. Joins are compared as exact text, which pins the separators that
 * are kept, dropped or added.
 */
#include "common/content_names.h"

#include <gtest/gtest.h>

namespace velora {
namespace {

TEST(ContentNames, PlainNamesAreOneNameInTheirFolder) {
  for (const char* name :
       {"kitab", "Kitab.JPG", "du1_10a.wav", "m7.b", "+-+ka_1", ".hidden", "a b"})
    EXPECT_TRUE(IsPlainName(name)) << name;
  // "." fails as a whole name, while "..." and "a..b" fail because they contain ".."; "C:" and
  // "C:x" fail on the colon.
  for (const char* name : {"", ".", "..", "...", "a..b", "..\\x", "x/y", "x\\y", "C:x",
                           "C:", "\\\\h\\s", "/x", "tab\there", "new\nline", "del\x7f"})
    EXPECT_FALSE(IsPlainName(name)) << name;
}

TEST(ContentNames, PathsBelowAFolderHoldOnlyPlainNames) {
  for (const char* path :
       {"", "/", "/m1/l1p1.htm", "\\Images\\a.jpg", "m1//x.s", "_sibling\\p.htm", "Images/"})
    EXPECT_TRUE(StaysInside(path)) << path;
  // One bad component refuses the whole path. The "@" row fails on the colon before its port,
  // since "@" itself is allowed.
  for (const char* path : {"/../x", "m1\\..\\..\\x", "m1/./x", "C:\\x", "/m1/c:x",
                           "@127.0.0.1:19300/x", "/Images/..secret", "/x\r\ny"})
    EXPECT_FALSE(StaysInside(path)) << path;
}

TEST(ContentNames, JoiningPutsOneSeparatorBetween) {
  struct Case {
    const char* folder;
    const char* relative;
    char separator;
    const char* joined;
  } cases[] = {
      {"D:\\course", "/m1/p.htm", '/', "D:\\course/m1/p.htm"},
      {"D:\\course\\", "/m1/p.htm", '/', "D:\\course/m1/p.htm"},
      {"D:\\course", "_sibling\\p.htm", '/', "D:\\course/_sibling\\p.htm"},
      {"http://host", "@127.0.0.1/x", '/', "http://host/@127.0.0.1/x"},
      {"http://host/c//", "//m1/x.s", '/', "http://host/c/m1/x.s"},
      {"C:", "\\Images\\a.jpg", '\\', "C:\\Images\\a.jpg"},
      {"C:\\app", "", '\\', "C:\\app"},
      {"C:\\app\\", "\\", '\\', "C:\\app\\"},
  };
  for (const Case& c : cases) {
    const auto joined = JoinInside(c.folder, c.relative, c.separator);
    // Must end the test on nullopt, because the next line dereferences the optional.
    ASSERT_TRUE(joined) << c.folder << " " << c.relative;
    EXPECT_EQ(*joined, c.joined) << c.folder << " " << c.relative;
  }
  EXPECT_FALSE(JoinInside("D:\\course", "/../x", '/'));
  // The colon in ":80" refuses this one. The "@" row without a colon joins above, behind a "/"
  // that keeps it out of the URL's host part.
  EXPECT_FALSE(JoinInside("http://host", "@evil:80/x", '/'));
  EXPECT_EQ(ChildPath("C:\\app\\Exp", "kitab").value_or("-"), "C:\\app\\Exp\\kitab");
  EXPECT_FALSE(ChildPath("C:\\app\\Exp", "..\\..\\secret"));
  EXPECT_FALSE(ChildPath("C:\\app\\Exp", ""));
}

TEST(ContentNames, ConcatenatingAddsASeparatorOnlyWhereNeitherSideHasOne) {
  struct Case {
    const char* folder;
    const char* relative;
    const char* joined;
  } cases[] = {
      {"Q:\\course", "\\m1\\quiz\\p1.htm", "Q:\\course\\m1\\quiz\\p1.htm"},
      {"Q:\\course", "m1\\p1.htm", "Q:\\course/m1\\p1.htm"},
      {"Q:\\course\\", "m1/p1.htm", "Q:\\course\\m1/p1.htm"},
      {"http://host/c/", "/m1/x.htm", "http://host/c//m1/x.htm"},
      {"http://host", "@127.0.0.1/x", "http://host/@127.0.0.1/x"},
      {"Q:\\course", "", "Q:\\course"},
  };
  // A refused join turns into "-", which equals no expected text, so it shows up as a mismatch.
  for (const Case& c : cases)
    EXPECT_EQ(ConcatInside(c.folder, c.relative, '/').value_or("-"), c.joined)
        << c.folder << " " << c.relative;
  EXPECT_FALSE(ConcatInside("Q:\\course", "\\..\\x", '/'));
  EXPECT_FALSE(ConcatInside("http://host", "@evil:80/x", '/'));
}

}  // namespace
}  // namespace velora
