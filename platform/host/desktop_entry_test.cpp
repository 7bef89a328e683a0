/*
 * Checks the exact text the three desktop-entry functions produce. Tables of input and expected
 * output cover the two escapes, and whole small entries cover setting a key.
 */
#include "platform/host/desktop_entry.h"

#include <gtest/gtest.h>

namespace velora::platform {
namespace {

TEST(DesktopEntry, StringValuesEscapeWhatTheFormatReserves) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"/home/u/Pelmaro/Data/icon.png", "/home/u/Pelmaro/Data/icon.png"},
      {"a\\b", "a\\\\b"},
      {"two\nlines\tand\rreturn", "two\\nlines\\tand\\rreturn"},
      {" leading", "\\sleading"},
      {"in between", "in between"},
  };
  // Prints the input with a failure, to tell which row it was.
  for (const auto& [text, escaped] : cases) EXPECT_EQ(DesktopEntryString(text), escaped) << text;
}

TEST(DesktopEntry, ExecArgumentsAreQuotedThenEscapedAsStrings) {
  // The expected texts are raw strings, so they show each backslash as it is written out. The one
  // in back\slash becomes two by the quoting and four by the string escape.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"/home/u/Velora.exe", R"("/home/u/Velora.exe")"},
      {"/home/my user/Velora.exe", R"("/home/my user/Velora.exe")"},
      // Inside the quotes $ ` " \ take a backslash; the string type doubles
      // every backslash of the result.
      {"/h/$HOME", R"("/h/\\$HOME")"},
      {"/h/a`b", R"("/h/a\\`b")"},
      {"/h/say \"hi\"", R"("/h/say \\"hi\\"")"},
      {"/h/back\\slash", R"("/h/back\\\\slash")"},
      {"/h/100%", R"("/h/100%%")"},
  };
  for (const auto& [argument, exec] : cases)
    EXPECT_EQ(DesktopEntryExecArgument(argument), exec) << argument;
}

TEST(DesktopEntry, AValueReplacesItsKeyInTheMainGroupOnly) {
  // Exec stands twice in the main group, once with a space before the sign, and once in another
  // group that has to stay as it is.
  const std::string entry =
      "# made by Setup\n[Desktop Entry]\nName=Velora\nExec=old\nExec = older\n"
      "[Desktop Action Other]\nExec=other\n";
  EXPECT_EQ(DesktopEntryWithValue(entry, "Exec", "new"),
            "# made by Setup\n[Desktop Entry]\nName=Velora\nExec=new\n"
            "[Desktop Action Other]\nExec=other\n");
  // A new key goes after the main group's last line, not at the end of the text.
  EXPECT_EQ(DesktopEntryWithValue(entry, "Icon", "/i.png"),
            "# made by Setup\n[Desktop Entry]\nName=Velora\nExec=old\nExec = older\nIcon=/i.png\n"
            "[Desktop Action Other]\nExec=other\n");
  // The missing final newline must not join the two lines.
  EXPECT_EQ(DesktopEntryWithValue("[Desktop Entry]\nName=V", "Icon", "/i.png"),
            "[Desktop Entry]\nName=V\nIcon=/i.png\n");
  EXPECT_EQ(DesktopEntryWithValue("", "Icon", "/i.png"), "[Desktop Entry]\nIcon=/i.png\n");
  // IconName is another key.
  EXPECT_EQ(DesktopEntryWithValue("[Desktop Entry]\nIconName=x\n", "Icon", "/i.png"),
            "[Desktop Entry]\nIconName=x\nIcon=/i.png\n");
}

}  // namespace
}  // namespace velora::platform
