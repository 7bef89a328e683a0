/*
 * Pins down the grammar of page command names with tables of literal strings: which prefix row a
 * name selects, what counts as a sign command, which name is left for media, and which exercise
 * text a link element yields. These are plain string functions, so no window or fixture is needed.
 */
#include "activities/page_commands.h"

#include <gtest/gtest.h>

namespace velora::activities {
namespace {

TEST(PageCommands, LongestPrefixInTestingOrderDecides) {
  struct Case {
    const char* name;
    const char* prefix;
  };
  // "+--x" and "-++x" begin with three signs that have no row of their own, so they fall back to
  // the two-character rows.
  const Case cases[] = {
      {"+-+ka1", "+-+"}, {"--+x", "--+"}, {"---x", "---"}, {"++-x", "++-"}, {"-+-x", "-+-"},
      {"+++x", "+++"},   {"--x", "--"},   {"++x", "++"},   {"-+x", "-+"},   {"+-a", "+-"},
      {"-x", "-"},       {"+x", "+"},     {"+--x", "+-"},  {"-++x", "-+"},  {"+", "+"},
      {"-", "-"},        {"--", "--"},    {"+-+", "+-+"},
  };
  for (const auto& c : cases) {
    const SignCommand* row = FindSignCommand(c.name);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_STREQ(row->prefix, c.prefix) << c.name;
  }
  // "_ka1" has no row although IsSignCommand accepts it, so callers must deal with "_" names
  // before they use the row.
  for (const char* plain : {"", "ka1", "_ka1", "1.1.1", "x+-"})
    EXPECT_EQ(FindSignCommand(plain), nullptr) << plain;
}

TEST(PageCommands, SignCommandsStartWithASign) {
  for (const char* yes : {"-a", "+a", "_a", "-", "_"}) EXPECT_TRUE(IsSignCommand(yes)) << yes;
  for (const char* no : {"", "a-", "1.1.1", " +a"}) EXPECT_FALSE(IsSignCommand(no)) << no;
}

TEST(PageCommands, MediaBaseNameDropsEverySign) {
  EXPECT_EQ(MediaBaseName("+-+ka_1"), "ka1");
  EXPECT_EQ(MediaBaseName("_ka1"), "ka1");
  EXPECT_EQ(MediaBaseName("1.1.1"), "1.1.1");
  EXPECT_EQ(MediaBaseName("+-_"), "");
}

TEST(PageCommands, ElementIlyTextReadsTheWholeElementCaseSensitively) {
  struct Case {
    const char* element;
    std::optional<std::string> value;
  };
  // An empty text and a missing value are different results: RunSignCommand shows a split card for
  // "" but none for std::nullopt.
  const Case cases[] = {
      {"<a href=\"--x\" ily=\"ab-cd\">w</a>", "ab-cd"},
      {"<a href=\"--x\">w <b ily=\"late\">x</b></a>", "late"},  // beyond the opening tag
      {"<a href=\"--x\" ILY=\"up\">w</a>", ""},                 // case matters: no "ily"
      {"<a href=\"--x\">family</a>", ""},                       // "ily" without a quote after
      {"<a ily=\"open>w</a>", std::nullopt},                    // no closing quote
      {"<a ily=\"\">w</a>", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ElementIlyText(c.element), c.value) << c.element;
}

}  // namespace
}  // namespace velora::activities
