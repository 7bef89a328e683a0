/*
 * Checks how an anchor's markup becomes a LinkEntry, how a page scan fills, empties, ends and caps
 * the list, how a target is looked up, and when a load from disk leaves the list alone. The entry
 * cases call MakeLinkEntry directly, while the scan and lookup tests pass whole pages through
 * ScanLinks. The file tests start from a list that already holds one link, so a load that changed
 * nothing can be told from one that emptied the list.
 */
#include "navigation/link_list.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host/file_system.h"
#include "testing/temp_folder.h"

namespace velora::navigation {
namespace {

// One anchor element and the entry it must give. GoogleTest takes the name as part of the test's
// name, so it must be unique among the cases and hold no spaces or punctuation.
struct EntryCase {
  const char* name;
  std::string element;
  LinkEntry expected;  // ElementText, Href, LinkText, IlyText
};

class LinkEntryFields : public ::testing::TestWithParam<EntryCase> {};

// The comparison covers all four fields, so each case also spells out ElementText, which differs
// from the element only where CR LF pairs were removed.
TEST_P(LinkEntryFields, AreTakenFromTheElement) {
  EXPECT_EQ(MakeLinkEntry(GetParam().element), GetParam().expected);
}

std::string Spaces(int n) { return std::string(n, ' '); }

// The run lengths follow from the four passes of VisibleText. 34 spaces are eight fours and two
// over, which leaves 10, then 4, 2 and 1; 35 leave 11, then 5, 3 and 2, so one double space
// survives. In "IlyInsideAnotherValue" the match lies within "family", so the next quote is the
// one closing that value and the text up to the following quote is " data=". In
// "IlyWithoutClosingQuoteInTag" the opening tag ends at the first ">", even inside a value, which
// leaves only one quote to find.
INSTANTIATE_TEST_SUITE_P(
    Anchors, LinkEntryFields,
    ::testing::Values(
        EntryCase{"Plain",
                  R"(<a href="+-+ka1" ily="q;a">word</a>)",
                  {R"(<a href="+-+ka1" ily="q;a">word</a>)", "+-+ka1", "word", "q;a"}},
        EntryCase{"Capitals",
                  R"(<A HREF="Ka1" ILY="e">W</A>)",
                  {R"(<A HREF="Ka1" ILY="e">W</A>)", "Ka1", "W", "e"}},
        EntryCase{"LineBreaksThatRemovingOthersJoins",
                  "<a href=\"k\">a\r\r\n\nb\r\r\r\n\n\nc\n\r</a>",
                  {"<a href=\"k\">abc\n\r</a>", "k", "abc\n\r", "-"}},
        EntryCase{
            "MixedCaseAfterNearMissesOfBothCases",
            R"(<a data="H hre I il" HrEf="k" ILy="q" title="href ily">x</a>)",
            {R"(<a data="H hre I il" HrEf="k" ILy="q" title="href ily">x</a>)", "k", "x", "q"}},
        EntryCase{"AcrossLines",
                  "<a href=\"ab\r\ncd\"\r\nily=\"x\">one\r\ntwo</a>",
                  {"<a href=\"abcd\"ily=\"x\">onetwo</a>", "abcd", "onetwo", "x"}},
        EntryCase{"LoneLineFeedsStay",
                  "<a href=\"k\">a\nb</a>",
                  {"<a href=\"k\">a\nb</a>", "k", "a\nb", "-"}},
        EntryCase{"PictureOnly",
                  R"(<a href="p"><img src="x.gif"></a>)",
                  {R"(<a href="p"><img src="x.gif"></a>)", "p", "-", "-"}},
        EntryCase{"HrefWithoutQuotedValue",
                  R"(<a title="t" href=k>x</a>)",
                  {R"(<a title="t" href=k>x</a>)", "-", "x", "-"}},
        EntryCase{"HrefTakesTheNextQuotedValue",
                  R"(<a href=k ily="e">x</a>)",
                  {R"(<a href=k ily="e">x</a>)", "e", "x", "e"}},
        EntryCase{
            "HrefSingleQuoted", R"(<a href='k'>x</a>)", {R"(<a href='k'>x</a>)", "-", "x", "-"}},
        EntryCase{"EmptyHref", R"(<a href="">x</a>)", {R"(<a href="">x</a>)", "", "x", "-"}},
        EntryCase{"IlyInsideAnotherValue",
                  R"(<a href="k" title="family" data="v">x</a>)",
                  {R"(<a href="k" title="family" data="v">x</a>)", "k", "x", " data="}},
        EntryCase{"IlyOnlyInTheText",
                  R"(<a href="k">ily "q"</a>)",
                  {R"(<a href="k">ily "q"</a>)", "k", R"(ily "q")", "-"}},
        EntryCase{"IlyWithoutClosingQuoteInTag",
                  R"(<a href="k" ily="e>x"</a>)",
                  {R"(<a href="k" ily="e>x"</a>)", "k", "x\"", "-"}},
        EntryCase{"NestedTags",
                  R"(<a href="k"><b>bold</b> <i>text</i></a>)",
                  {R"(<a href="k"><b>bold</b> <i>text</i></a>)", "k", "bold text", "-"}},
        EntryCase{"Trimmed",
                  R"(<a href="k">   x y   </a>)",
                  {R"(<a href="k">   x y   </a>)", "k", "x y", "-"}},
        EntryCase{
            "OnlySpaces", R"(<a href="k">     </a>)", {R"(<a href="k">     </a>)", "k", "-", "-"}},
        EntryCase{"ThirtyFourSpacesBecomeOne",
                  "<a href=\"k\">a" + Spaces(34) + "b</a>",
                  {"<a href=\"k\">a" + Spaces(34) + "b</a>", "k", "a b", "-"}},
        EntryCase{"ThirtyFiveSpacesBecomeTwo",
                  "<a href=\"k\">a" + Spaces(35) + "b</a>",
                  {"<a href=\"k\">a" + Spaces(35) + "b</a>", "k", "a  b", "-"}},
        EntryCase{"FiveSpacesBecomeOne",
                  "<a href=\"k\">a" + Spaces(5) + "b</a>",
                  {"<a href=\"k\">a" + Spaces(5) + "b</a>", "k", "a b", "-"}},
        EntryCase{"ArabicBytesPassThrough",
                  "<a href=\"k\">\xC7\xE1 \xC8</a>",
                  {"<a href=\"k\">\xC7\xE1 \xC8</a>", "k", "\xC7\xE1 \xC8", "-"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The number stands in both target and text, so a stored entry shows which anchor it came from:
// Anchor(7) has the Href "h7".
std::string Anchor(int i) {
  return "<a href=\"h" + std::to_string(i) + "\">t" + std::to_string(i) + "</a>";
}

// The scan looks for "<a" followed by a space, so "<abbr>" is passed over, while the second anchor
// with its two spaces still counts.
TEST(ScanLinks, StoresAnchorsInPageOrderFromEntryOne) {
  LinkList list;
  ScanLinks(list,
            "<html><A HREF=\"one\">1</A> text <abbr>x</abbr>\r\n<a  href=\"two\">2</a></html>");
  ASSERT_EQ(list.LinkCount, 2);
  EXPECT_EQ(list.Entries[0], LinkEntry{});
  EXPECT_EQ(list.Entries[1].Href, "one");
  EXPECT_EQ(list.Entries[2].Href, "two");
}

// The first scan gives the second something to clear. The lookup stops at LinkCount, so "h1" can
// no longer be found once the count is 0.
TEST(ScanLinks, PageWithoutAnchorsEmptiesTheList) {
  LinkList list;
  ScanLinks(list, Anchor(1) + Anchor(2));
  ASSERT_EQ(list.LinkCount, 2);
  ScanLinks(list, "<html><body>no links</body></html>");
  EXPECT_EQ(list.LinkCount, 0);
  EXPECT_EQ(FindLinkByHref(list, "h1"), 0);
}

// The closing tag is searched from the end of the outer opening tag, so the inner "<a " becomes
// part of the first element. The scan goes on from that closing tag, and " z</a>" holds no further
// anchor.
TEST(ScanLinks, AnAnchorInsideAnotherEndsWithTheFirstClosingTag) {
  LinkList list;
  ScanLinks(list, R"(<a href="1">x <a href="2">y</a> z</a>)");
  ASSERT_EQ(list.LinkCount, 1);
  EXPECT_EQ(list.Entries[1].ElementText, R"(<a href="1">x <a href="2">y</a>)");
  EXPECT_EQ(list.Entries[1].LinkText, "x y");
}

// In both pages the second anchor is given up before LinkCount is raised, so the whole one before
// it stays stored.
TEST(ScanLinks, AnchorWithoutEndStopsTheScan) {
  struct Case {
    const char* name;
    std::string page;
  };
  for (const Case& c : {Case{"no >", Anchor(1) + "<a href=\"2\""},
                        Case{"no </a>", Anchor(1) + "<a href=\"2\">two"}}) {
    LinkList list;
    ScanLinks(list, c.page);
    EXPECT_EQ(list.LinkCount, 1) << c.name;
    EXPECT_EQ(list.Entries[1].Href, "h1") << c.name;
  }
}

// Five anchors more than kMaxLinks: entry 300 is the last slot of the array, and the scan must
// stop there without replacing it.
TEST(ScanLinks, KeepsTheFirstThreeHundredAnchors) {
  std::string page;
  for (int i = 1; i <= 305; ++i) page += Anchor(i);
  LinkList list;
  ScanLinks(list, page);
  EXPECT_EQ(list.LinkCount, 300);
  EXPECT_EQ(list.Entries[300].Href, "h300");
  EXPECT_EQ(FindLinkByHref(list, "h301"), 0);
}

// The fourth anchor has no href, so its Href is the missing-value mark "-" and a search for "-"
// finds it. In the empty list entry 0 also has an empty Href, yet a search for "" gives 0, since
// entry 0 is not looked at.
TEST(FindLinkByHref, GivesTheFirstExactMatch) {
  LinkList list;
  ScanLinks(list, R"(<a href="Ka">1</a><a href="ka">2</a><a href="ka">3</a><a name="x">4</a>)");
  EXPECT_EQ(FindLinkByHref(list, "ka"), 2);
  EXPECT_EQ(FindLinkByHref(list, "Ka"), 1);
  EXPECT_EQ(FindLinkByHref(list, "KA"), 0);
  EXPECT_EQ(FindLinkByHref(list, "-"), 4);
  EXPECT_EQ(FindLinkByHref(LinkList{}, ""), 0);
}

// The file system is built from temp, so temp has to be declared before it: members are
// initialised in the order of their declaration.
class LoadHtmlTagFiles : public ::testing::Test {
 protected:
  // "h7" is a target that no page written by these tests contains, so finding it afterwards proves
  // that the old list was kept.
  void SetUp() override { ScanLinks(list, Anchor(7)); }
  testing::TempFolder temp;
  platform::FileSystem files = testing::TestFileSystem(temp);
  LinkList list;
};

// The letter case of folder and file differs between writing and loading, and the drive "C:"
// stands for the folder "c" of the temporary folder.
TEST_F(LoadHtmlTagFiles, ReadsThePageThroughWindowsPaths) {
  temp.write("c/Cache/Page.htm", Anchor(1) + Anchor(2));
  LoadHtmlTag(list, files, "C:\\cache\\PAGE.HTM");
  ASSERT_EQ(list.LinkCount, 2);
  EXPECT_EQ(list.Entries[2].Href, "h2");
}

// A missing file, an empty one, a folder and a file on a drive without a folder here must all read
// as "". LoadHtmlTag then returns before ScanLinks, which would otherwise reset the count.
TEST_F(LoadHtmlTagFiles, MissingOrEmptyPageKeepsTheList) {
  temp.write("c/empty.htm", "");
  temp.folder("c/folder.htm");
  for (const char* path : {"C:\\missing.htm", "C:\\empty.htm", "C:\\folder.htm", "Q:\\x.htm"}) {
    LoadHtmlTag(list, files, path);
    EXPECT_EQ(list.LinkCount, 1) << path;
    EXPECT_EQ(list.Entries[1].Href, "h7") << path;
  }
}

TEST_F(LoadHtmlTagFiles, HiddenAndSystemFilesCountAsAbsent) {
  temp.write("c/page.htm", Anchor(1));
  for (uint32_t bits : {platform::kAttributeHidden, platform::kAttributeSystem}) {
    // The bits are read back as well as set, because the checks below mean nothing on a host that
    // does not keep them.
    if (!files.setAttributes("C:\\page.htm", bits) || files.getAttributes("C:\\page.htm") != bits)
      GTEST_SKIP() << "the host file system keeps no DOS attributes";
    EXPECT_EQ(ReadWholeFile(files, "C:\\page.htm"), "");
    LoadHtmlTag(list, files, "C:\\page.htm");
    EXPECT_EQ(list.Entries[1].Href, "h7");
  }
  // With the attributes cleared the same file reads in full, so the attributes alone made it count
  // as absent.
  files.setAttributes("C:\\page.htm", platform::kAttributeNormal);
  EXPECT_EQ(ReadWholeFile(files, "C:\\page.htm"), Anchor(1));
}

}  // namespace
}  // namespace velora::navigation
