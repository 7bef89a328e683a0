/*
 * Runs ReadSettings and SettingsFileDamaged on ini files written to a temporary folder, where
 * "c/app" plays the part of C:\app. The fixture supplies a valid language file, and WriteSettings
 * a complete settings file in which a test overrides single keys. Table-driven tests reuse one
 * state across their cases, so they set the fields they watch to known values before a read. What
 * a stopped read left untouched is checked as closely as what it changed.
 */
#include "shell/read_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "testing/hostile_names.h"
#include "testing/temp_folder.h"

namespace velora::shell {
namespace {

using velora::testing::TempFolder;
using velora::testing::TestFileSystem;

// showLink stays empty until setShowLinkLabel is called. EXPECT_FALSE on it therefore means "never
// told", while comparing it with false means "told to hide".
class RecordingDisplay : public SettingsDisplay {
 public:
  void setShowLinkLabel(bool visible) override { showLink = visible; }
  void applyLanguageCaptions() override { ++captionsApplied; }
  std::optional<bool> showLink;
  int captionsApplied = 0;
};

// Only lessons 1 and 40, the two ends of the range, have titles, so a slot between them must come
// out empty.
const char kLanguageFile[] =
    "[VekSettings]\nFont=Tahoma\nFontSize=14\nFontSmallSize=10\n"
    "[MainString]\nProgName=Arabic Writing\nLang=English\nMeaning=Meaning\n"
    "Lesson1=First lesson\nLesson40=Last lesson\n";

class ReadSettingsTest : public ::testing::Test {
 protected:
  ReadSettingsTest() {
    temp_.folder("c/app/Data");
    state_.AppFolder = "C:\\app\\";
    temp_.write("c/app/Data/Eng.inf", kLanguageFile);
  }
  // A settings file with the given lines after a complete, valid set.
  void WriteSettings(const std::string& lines) {
    // The caller's lines come first because the first occurrence of a key is the one that counts:
    // "Level=5" here wins over the later "Level=2".
    temp_.write("c/app/Data/Vek.ini",
                "[VekSetting]\n" + lines +
                    "\nAlwaysUpdate=False\nNodownload=False\nSetResolution=True\n"
                    "Level=2\nShowLink=True\nRealMode=False\nURLPath=http://host/c\n"
                    "Lang1=Eng\nLang2=Fra\nLang=1\n");
  }
  void Read() { ReadSettings(state_, files_, display_); }
  bool Damaged() {
    return SettingsFileDamaged(state_, files_, ReadSettings(state_, files_, display_));
  }

  TempFolder temp_;
  // Built from temp_, so it has to be declared after it; members are initialised in order of
  // declaration.
  platform::FileSystem files_ = TestFileSystem(temp_);
  SessionState state_;
  RecordingDisplay display_;
};

TEST_F(ReadSettingsTest, ReadsBothFiles) {
  WriteSettings("");
  Read();
  EXPECT_FALSE(state_.AlwaysUpdateFlag);
  EXPECT_FALSE(state_.NoDownloadFlag);
  EXPECT_TRUE(state_.SetResolutionFlag);
  EXPECT_EQ(state_.CourseLevel, 2);
  EXPECT_FALSE(state_.RealModeFlag);
  EXPECT_EQ(state_.ContentRoot, "C:\\app");
  EXPECT_EQ(state_.ContentSeparator, "\\");
  EXPECT_FALSE(state_.RemoteContent);
  EXPECT_EQ(state_.LanguageFolders[1], "Eng");
  EXPECT_EQ(state_.LanguageFolders[2], "Fra");
  EXPECT_EQ(state_.LanguageIndex, 1);
  EXPECT_EQ(state_.LanguageFolder, "Eng");
  EXPECT_EQ(state_.UiFontName, "Tahoma");
  EXPECT_EQ(state_.UiFontSize, 14);
  EXPECT_EQ(state_.UiSmallFontSize, 10);
  EXPECT_EQ(state_.ProgramTitle, "Arabic Writing");
  EXPECT_EQ(state_.LanguageCaption, "English");
  EXPECT_EQ(state_.MeaningCaption, "Meaning");
  EXPECT_EQ(state_.LessonTitles[1], "First lesson");
  // A title key that the language file lacks gives an empty title and does not end the read.
  EXPECT_EQ(state_.LessonTitles[2], "");
  EXPECT_EQ(state_.LessonTitles[40], "Last lesson");
  EXPECT_EQ(display_.showLink, true);
  EXPECT_EQ(display_.captionsApplied, 1);
}

// Each file holds AlwaysUpdate alone. Even a good value is followed by a stop at Nodownload, which
// shows that a field read before the stop keeps its new value.
TEST_F(ReadSettingsTest, TruthValues) {
  struct Case {
    std::string text;
    std::optional<bool> value;  // nullopt: the read ends
  } cases[] = {
      {"True", true}, {"TRUE", true}, {"tRuE", true}, {"False", false}, {"FALSE", false},
      {"0", false},   {"1", true},    {"-1", true},   {"2.5", true},    {"0.0", false},
      {"yes", {}},    {"", {}},       {"1 x", {}},    {"on", {}},
  };
  for (const Case& c : cases) {
    temp_.write("c/app/Data/Vek.ini", "[VekSetting]\nAlwaysUpdate=" + c.text + "\n");
    state_ = SessionState();
    state_.AppFolder = "C:\\app\\";
    // Both flags start as true, so a text that does not convert shows as an unchanged true, and a
    // converted "False" or "0" as a change.
    state_.AlwaysUpdateFlag = true;
    state_.NoDownloadFlag = true;
    Read();
    // The next key is missing, so the read always ends there at the latest.
    EXPECT_EQ(state_.AlwaysUpdateFlag, c.value.value_or(true)) << c.text;
    EXPECT_TRUE(state_.NoDownloadFlag) << c.text;
    EXPECT_FALSE(display_.showLink) << c.text;
  }
}

// "", "abc", "0" and "0.4" all come to 0, which ReadSettings raises to 1. "-2" shows that only
// zero is raised.
TEST_F(ReadSettingsTest, LevelIsTheLeadingNumberRoundedHalfToEven) {
  struct Case {
    std::string text;
    int32_t level;
  } cases[] = {
      {"", 1},       {"0", 1},   {"5", 5},   {"2.5", 2}, {"3.5", 4}, {"2.4", 2},
      {"1.5abc", 2}, {"abc", 1}, {"-2", -2}, {" 3", 3},  {"4e0", 4}, {"0.4", 1},
  };
  for (const Case& c : cases) {
    WriteSettings("Level=" + c.text);
    Read();
    EXPECT_EQ(state_.CourseLevel, c.level) << c.text;
  }
}

TEST_F(ReadSettingsTest, ALevelBeyondAWholeNumberEndsTheRead) {
  WriteSettings("Level=1e20");
  // 3 differs from both the default 1 and the 2 further down in the file, so finding it afterwards
  // proves that the field was not written.
  state_.CourseLevel = 3;
  Read();
  EXPECT_EQ(state_.CourseLevel, 3);
  EXPECT_FALSE(display_.showLink);
  EXPECT_EQ(display_.captionsApplied, 0);
}

// URLPath is present in each case but counts only when RealMode is true; otherwise the root comes
// from AppFolder.
TEST_F(ReadSettingsTest, RealModeAndContentRoot) {
  struct Case {
    std::string realMode;
    bool real;
    std::string root;
  } cases[] = {
      {"true", true, "http://host/c"}, {"TRUE", true, "http://host/c"},
      {"True", true, "http://host/c"}, {"1", false, "C:\\app"},
      {"yes", false, "C:\\app"},       {"", false, "C:\\app"},
  };
  for (const Case& c : cases) {
    WriteSettings("RealMode=" + c.realMode);
    Read();
    EXPECT_EQ(state_.RealModeFlag, c.real) << c.realMode;
    EXPECT_EQ(state_.ContentRoot, c.root) << c.realMode;
  }
}

// Only a drive letter, colon and backslash make a root local here. "D:", "D:/course" and a network
// share all get "/" and count as remote.
TEST_F(ReadSettingsTest, SeparatorFollowsTheContentRoot) {
  struct Case {
    std::string root, separator;
    bool remote;
  } cases[] = {
      {"D:\\", "\\", false},         {"d:\\course", "\\", false}, {"http://host/c", "/", true},
      {"\\\\srv\\share", "/", true}, {"D:", "/", true},           {"D:/course", "/", true},
  };
  for (const Case& c : cases) {
    WriteSettings("RealMode=True\nURLPath=" + c.root);
    Read();
    EXPECT_EQ(state_.ContentRoot, c.root);
    EXPECT_EQ(state_.ContentSeparator, c.separator) << c.root;
    EXPECT_EQ(state_.RemoteContent, c.remote) << c.root;
  }
}

// Dropping the last character of "D:\" leaves "D:", which no longer has the backslash that marks a
// local root. The file has no Lang, so the read stops there, but the separator is set before that.
TEST_F(ReadSettingsTest, AProgramFolderAtADriveRootIsARemoteRoot) {
  TempFolder other;
  files_ = TestFileSystem(other);
  other.write("d/Data/Vek.ini",
              "[VekSetting]\nAlwaysUpdate=0\nNodownload=0\nSetResolution=0\nShowLink=0\n");
  state_.AppFolder = "D:\\";
  Read();
  EXPECT_EQ(state_.ContentRoot, "D:");
  EXPECT_EQ(state_.ContentSeparator, "/");
  EXPECT_TRUE(state_.RemoteContent);
}

// The missing Lang value ends this read. The folder slots have been overwritten by then, so "Old"
// is gone, while the language file has not been reached, so "Old font" stays.
TEST_F(ReadSettingsTest, MissingSettingsFileGivesDefaultsAndNoCaptions) {
  state_.LanguageFolders[1] = "Old";
  state_.UiFontName = "Old font";
  Read();
  EXPECT_EQ(state_.ContentRoot, "c:\\Tavri");
  EXPECT_TRUE(state_.RealModeFlag);
  EXPECT_FALSE(state_.AlwaysUpdateFlag);
  EXPECT_TRUE(state_.NoDownloadFlag);
  EXPECT_TRUE(state_.SetResolutionFlag);
  EXPECT_EQ(state_.CourseLevel, 1);
  EXPECT_EQ(state_.ContentSeparator, "\\");
  EXPECT_EQ(display_.showLink, false);
  EXPECT_EQ(state_.LanguageFolders[1], "");
  EXPECT_EQ(state_.LanguageIndex, 0);
  EXPECT_EQ(state_.LanguageFolder, "");
  EXPECT_EQ(state_.UiFontName, "Old font");
  EXPECT_EQ(display_.captionsApplied, 0);
}

// Level comes before ShowLink and is stored; RealMode and URLPath come after it and are not.
TEST_F(ReadSettingsTest, AFailingShowLinkLeavesLabel9Alone) {
  temp_.write(
      "c/app/Data/Vek.ini",
      "[VekSetting]\nAlwaysUpdate=1\nNodownload=1\nSetResolution=0\nLevel=3\nShowLink=maybe\n"
      "RealMode=True\nURLPath=http://x\n");
  Read();
  EXPECT_EQ(state_.CourseLevel, 3);
  EXPECT_FALSE(state_.RealModeFlag);
  EXPECT_EQ(state_.ContentRoot, "");
  EXPECT_FALSE(display_.showLink);
}

TEST_F(ReadSettingsTest, LanguageNumbers) {
  temp_.write("c/app/Data/Fra.inf", "[VekSettings]\nFont=Fra font\nFontSize=9\nFontSmallSize=8\n");
  // A language slot without a name leads to the path Data\.inf. This file makes such a read
  // visible through its font name.
  temp_.write("c/app/Data/.inf", "[VekSettings]\nFont=Nameless\nFontSize=7\nFontSmallSize=6\n");
  struct Case {
    std::string lang;
    int32_t index;     // expected LanguageIndex afterwards (start value 5)
    std::string font;  // expected UiFontName (start value "start")
    int captions;
  } cases[] = {
      {"2", 2, "Fra font", 1},   {"1", 1, "Tahoma", 1},   {"9", 9, "Nameless", 1},
      {"10", 10, "Nameless", 1}, {"0", 0, "Nameless", 1}, {"11", 5, "start", 0},
      {"-1", 5, "start", 0},     {"1.0", 5, "start", 0},  {"", 5, "start", 0},
      {"x", 5, "start", 0},
  };
  for (const Case& c : cases) {
    WriteSettings("Lang=" + c.lang);
    state_.LanguageIndex = 5;
    state_.UiFontName = "start";
    display_.captionsApplied = 0;
    Read();
    EXPECT_EQ(state_.LanguageIndex, c.index) << c.lang;
    EXPECT_EQ(state_.UiFontName, c.font) << c.lang;
    EXPECT_EQ(display_.captionsApplied, c.captions) << c.lang;
  }
}

// Font is read before FontSize, so the name changes even when the size ends the read: to "F", to
// "G", or to nothing when the file is missing. The size and the title keep their start values.
TEST_F(ReadSettingsTest, ALanguageFileThatIsMissingOrBadEndsAtFontSize) {
  struct Case {
    std::string name, text, font;
  } cases[] = {
      {"missing", "", ""},
      {"fraction",
       "[VekSettings]\nFont=F\nFontSize=12.5\nFontSmallSize=8\n[MainString]\nProgName=P\n", "F"},
      {"empty size", "[VekSettings]\nFont=G\nFontSize=\n", "G"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(temp_.path() / "c/app/Data/Eng.inf");
    if (!c.text.empty()) temp_.write("c/app/Data/Eng.inf", c.text);
    WriteSettings("");
    state_.UiFontSize = 99;
    state_.ProgramTitle = "before";
    display_.captionsApplied = 0;
    Read();
    EXPECT_EQ(state_.UiFontName, c.font) << c.name;
    EXPECT_EQ(state_.UiFontSize, 99) << c.name;
    EXPECT_EQ(state_.ProgramTitle, "before") << c.name;
    EXPECT_EQ(display_.captionsApplied, 0) << c.name;
  }
}

TEST_F(ReadSettingsTest, LanguageFoldersThatAreNotOneFolderNameNameNoLanguage) {
  // Two folders up from C:\app\Data, the Lang8 value below would reach this real file. It exists
  // so that the path is refused for its form and not for want of a file.
  temp_.write("c/Pelmaro/Eng.inf", kLanguageFile);
  for (std::string_view folder : velora::testing::kHostileNames) {
    // A fresh state for each name keeps a font or folder from an earlier case from hiding a wrong
    // result.
    state_ = SessionState{};
    state_.AppFolder = "C:\\app\\";
    WriteSettings("Lang3=" + std::string(folder) + "\nLang8=..\\..\\Pelmaro\\Eng\nLang=3");
    Read();
    EXPECT_EQ(state_.LanguageFolders[3], "") << folder;
    EXPECT_EQ(state_.LanguageFolders[8], "") << folder;
    EXPECT_EQ(state_.LanguageFolders[1], "Eng") << folder;
    EXPECT_EQ(state_.LanguageFolder, "") << folder;
    EXPECT_EQ(state_.UiFontName, "") << folder;  // no language file was read
  }
}

// What ReadSettings says of the settings file: damaged (the program asks for a
// reinstall) when it is there but does not read through Lang; a missing
// settings file or language file is no damage.
TEST_F(ReadSettingsTest, ADamagedSettingsFileIsTold) {
  const std::string whole =
      "[VekSetting]\r\nAlwaysUpdate=False\r\nNodownload=False\r\nSetResolution=True\r\n"
      "Level=1\r\nShowLink=False\r\nRealMode=False\r\nLang1=Eng\r\nLang=1\r\n";
  std::string utf16 = "\xFF\xFE";
  // Puts a zero byte after each ASCII character, which is UTF-16 in little-endian order, to match
  // the mark FF FE in front.
  for (char c : whole) utf16 += {c, '\0'};
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // nullopt: a folder in its place
    bool read;
  } cases[] = {
      {"whole", whole, true},
      {"cut in the middle", whole.substr(0, 60), false},
      {"cut before Lang", whole.substr(0, whole.find("Lang=")), false},
      {"empty", "", false},
      {"UTF-16", utf16, false},
      {"a folder", std::nullopt, false},
  };
  for (const Case& c : cases) {
    // remove_all is needed because Vek.ini may be a folder, and a folder left behind would block
    // writing the file.
    std::filesystem::remove_all(temp_.path() / "c/app/Data/Vek.ini");
    if (c.bytes) temp_.write("c/app/Data/Vek.ini", *c.bytes);
    else temp_.folder("c/app/Data/Vek.ini");
    EXPECT_EQ(Damaged(), !c.read) << c.name;
  }
  std::filesystem::remove_all(temp_.path() / "c/app/Data/Vek.ini");
  EXPECT_FALSE(Damaged()) << "missing";
  temp_.write("c/app/Data/Vek.ini", whole);
  // With a whole settings file the read now stops at FontSize, a key of the language file, which
  // is not held against Vek.ini.
  std::filesystem::remove(temp_.path() / "c/app/Data/Eng.inf");
  EXPECT_FALSE(Damaged()) << "no language file";
}

}  // namespace
}  // namespace velora::shell
