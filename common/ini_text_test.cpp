/*
 * Pins down how INI text is searched and edited, first on plain strings and then through a file
 * system in a temporary folder. The first reading tests share one sample text with a repeated key,
 * a quoted value, an empty value and a second section. The writing tests compare the whole
 * resulting text, so a change to an unrelated line or line break fails them as surely as a wrong
 * value.
 */
#include "common/ini_text.h"

#include <gtest/gtest.h>

#include "platform/formats/ini_file.h"
#include "testing/temp_folder.h"

namespace velora {
namespace {

const char kSettings[] =
    "; settings\r\n"
    "[VekSetting]\r\n"
    "AlwaysUpdate = False\r\n"
    "Level=2   \r\n"
    "URLPath=\"http://host/course\"\r\n"
    "Empty=\r\n"
    "Level=9\r\n"
    "[Other]\r\n"
    "Lang=3\r\n";

TEST(IniText, ReadsValuesIgnoringCase) {
  struct Case {
    std::string section, key, value;
  } cases[] = {
      {"VekSetting", "AlwaysUpdate", "False"},
      {"veksetting", "ALWAYSUPDATE", "False"},
      {"VekSetting", "Level", "2"},  // first of two, trailing spaces gone
      {"VekSetting", "URLPath", "http://host/course"},
      {"VekSetting", "Empty", ""},
      {"VekSetting", "Lang", ""},  // in another section
      {"Other", "Lang", "3"},
      {"Missing", "Lang", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IniTextValue(kSettings, c.section, c.key), c.value) << c.section << "/" << c.key;
  EXPECT_EQ(IniTextValue("", "a", "b"), "");
}

TEST(IniText, ListsASectionsKeysOnceInOrder) {
  EXPECT_EQ(IniTextKeys(kSettings, "veksetting"),
            (std::vector<std::string>{"AlwaysUpdate", "Level", "URLPath", "Empty"}));
  // The comment line and the line with nothing before its = give no key, and B repeats b without
  // regard to case, so b alone is listed, in its first spelling.
  EXPECT_EQ(IniTextKeys("[A]\n; x=1\n=2\nb=3\nB=4\n", "A"), std::vector<std::string>{"b"});
  EXPECT_TRUE(IniTextKeys(kSettings, "Missing").empty());
}

TEST(IniText, ValuesAreCutTo255Characters) {
  std::string longValue(300, 'x');
  EXPECT_EQ(IniTextValue("[s]\nk=" + longValue + "\n", "s", "k"), std::string(255, 'x'));
  // The cut comes before the trailing spaces are removed: 250 y and 5 spaces fill the 255
  // characters, zz falls away, and the spaces, now at the end, are trimmed.
  std::string spaced = std::string(250, 'y') + "     zz";
  EXPECT_EQ(IniTextValue("[s]\nk=" + spaced + "\n", "s", "k"), std::string(250, 'y'));
}

// A last line without a break gets one before a key is added below it, and a blank line closing a
// section stays below the added key. A replaced line is written afresh in the caller's spelling,
// so " LANG = 1 " becomes Lang=8, while the section header keeps its own.
TEST(IniText, WriteKeepsEveryOtherLine) {
  struct Case {
    std::string before, section, key, value, after;
  } cases[] = {
      {"", "VekSetting", "Lang", "2", "[VekSetting]\nLang=2\n"},
      {"[a]\nx=1\n", "b", "k", "v", "[a]\nx=1\n[b]\nk=v\n"},
      {"[a]\nx=1", "a", "y", "2", "[a]\nx=1\ny=2\n"},
      {"[a]\r\nx=1\r\n\r\n[b]\r\n", "A", "Y", "2", "[a]\r\nx=1\r\nY=2\r\n\r\n[b]\r\n"},
      {"; c\n[A]\n LANG = 1 \nz=3\n", "a", "Lang", "8", "; c\n[A]\nLang=8\nz=3\n"},
      {"[a]\n", "a", "k", "", "[a]\nk=\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IniTextWithValue(c.before, c.section, c.key, c.value), c.after) << c.before;
}

TEST(IniText, WritesKeepTheFilesLineBreaks) {
  // The same settings with each kind of line break, the last line ending in
  // one or not: a key added or replaced gets the file's own kind, and every
  // other line is kept byte for byte.
  for (std::string br : {"\r\n", "\n", "\r"}) {
    for (bool lastBreak : {true, false}) {
      const std::string text =
          "[VekSetting]" + br + "Lang1=Eng" + br + "Lang8=Fra" + (lastBreak ? br : "");
      // Lang is the start of both Lang1 and Lang8, so matching by prefix would overwrite one of
      // them instead of adding a line.
      const std::string added = IniTextWithValue(text, "VekSetting", "Lang", "8");
      EXPECT_EQ(added, "[VekSetting]" + br + "Lang1=Eng" + br + "Lang8=Fra" + br + "Lang=8" + br)
          << lastBreak;
      EXPECT_EQ(IniTextValue(added, "VekSetting", "Lang"), "8");
      EXPECT_EQ(IniTextValue(added, "VekSetting", "Lang8"), "Fra");
      const std::string replaced = IniTextWithValue(added, "VekSetting", "Lang1", "Ara");
      EXPECT_EQ(replaced,
                "[VekSetting]" + br + "Lang1=Ara" + br + "Lang8=Fra" + br + "Lang=8" + br);
      const std::string section = IniTextWithValue(text, "Other", "Key", "v");
      EXPECT_EQ(section, "[VekSetting]" + br + "Lang1=Eng" + br + "Lang8=Fra" + br + "[Other]" +
                             br + "Key=v" + br);
    }
  }
}

TEST(IniText, ALoneCarriageReturnEndsALineForReading) {
  const std::string text = "[VekSetting]\rLang8=Fra\r\n[Other]\nLang=3\r";
  EXPECT_EQ(IniTextValue(text, "VekSetting", "Lang8"), "Fra");
  EXPECT_EQ(IniTextValue(text, "Other", "Lang"), "3");
  EXPECT_EQ(IniTextValue(text, "VekSetting", "Lang"), "");
  // A CR LF file whose last line ends in a lone CR: the added key is a line of its own.
  const std::string added =
      IniTextWithValue("[VekSetting]\r\nLang1=Eng\r\nLang8=Fra\r", "VekSetting", "Lang", "8");
  // The lone CR already ends the Lang8 line, so no further break goes before Lang=8; the new line
  // itself ends in CR LF, as the first two do.
  EXPECT_EQ(added, "[VekSetting]\r\nLang1=Eng\r\nLang8=Fra\rLang=8\r\n");
  EXPECT_EQ(IniTextValue(added, "VekSetting", "Lang"), "8");
  EXPECT_EQ(IniTextValue(added, "VekSetting", "Lang8"), "Fra");
}

TEST(IniFile, ReadAndWriteThroughTheFileLayer) {
  testing::TempFolder temp;
  platform::FileSystem files = testing::TestFileSystem(temp);
  EXPECT_EQ(ReadIniValue(files, "C:\\Data\\Vek.ini", "VekSetting", "Lang"), "");
  // The folder c stands for drive C:, and the next read must reach this file although its path is
  // written in another case.
  temp.write("c/Data/Vek.ini", kSettings);
  EXPECT_EQ(ReadIniValue(files, "c:\\data\\vek.ini", "VEKSETTING", "level"), "2");
  WriteIniValue(files, "C:\\Data\\Vek.ini", "VekSetting", "Lang", "4");
  EXPECT_EQ(ReadIniValue(files, "C:\\Data\\Vek.ini", "VekSetting", "Lang"), "4");
  EXPECT_EQ(ReadIniValue(files, "C:\\Data\\Vek.ini", "Other", "Lang"), "3");
  WriteIniValue(files, "C:\\New.ini", "s", "k", "v");
  EXPECT_EQ(ReadIniValue(files, "C:\\new.ini", "s", "k"), "v");
}

}  // namespace
}  // namespace velora
