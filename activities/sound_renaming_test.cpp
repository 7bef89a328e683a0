// The sound renaming tool (Label9's click).
#include <gtest/gtest.h>

#include "testing/activities_rig.h"
#include "testing/hostile_names.h"
#include "testing/temp_folder.h"

namespace velora::activities {
namespace {

using testing::ActivitiesRig;

// Works on a temporary folder in which c/ and d/ stand for the drives C: and D:. The helpers that
// read results take paths relative to that folder, not program paths.
class SoundRenamingTest : public ActivitiesRig {
 protected:
  // Without the setting the working root is the program folder C:\Velora.
  void rename(const std::string& caption) {
    // The click reads the caption, so it must be set first. In the same way a test queues its
    // input answer before it calls rename.
    form1->Label9.setCaption(caption);
    form1->Label9.Click();
  }
  std::string hostText(const std::string& relative) {
    return testing::HostText(temp.path() / relative);
  }
  bool hostExists(const std::string& relative) {
    return std::filesystem::exists(temp.path() / relative);
  }
};

// The dot of the caption becomes a dash, so "ka.1" reads Sounds\ka-1.wav, and the answer "kb2"
// writes Sounds5\kb2.wav. The tool adds the extension to both names.
TEST_F(SoundRenamingTest, CopiesTheLinksRecordingUnderTheTypedName) {
  writeProgramFile("Sounds/ka-1.wav", "take 1");
  headless.toolkit.answerNextInput(true, "kb2");
  rename("ka.1");
  ASSERT_EQ(headless.toolkit.boxes().size(), 1u);
  const auto& box = headless.toolkit.boxes()[0];
  EXPECT_TRUE(box.input);
  EXPECT_EQ(box.text, "New Name");
  EXPECT_EQ(box.answer, "kb2");
  EXPECT_EQ(hostText("c/Velora/Sounds5/kb2.wav"), "take 1");
}

// Every dot is replaced, not just the first: "a.b.c" must find a-b-c.wav.
TEST_F(SoundRenamingTest, TheCaptionWithDashesNamesTheRecording) {
  writeProgramFile("Sounds/a-b-c.wav", "abc");
  headless.toolkit.answerNextInput(true, "n");
  rename("a.b.c");
  EXPECT_EQ(hostText("c/Velora/Sounds5/n.wav"), "abc");
}

TEST_F(SoundRenamingTest, AnEmptyAnswerStopsQuietly) {
  writeProgramFile("Sounds/ka-1.wav", "take 1");
  headless.toolkit.answerNextInput(true, "");
  rename("ka.1");
  EXPECT_EQ(headless.toolkit.boxes().size(), 1u);
  // is_empty throws for a folder that does not exist, so this line also shows that Sounds5 is made
  // even when nothing is copied.
  EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "c/Velora/Sounds5"));
}

// One box in the list means that the input box was shown and no message came after it.
TEST_F(SoundRenamingTest, CancellingCopiesNothingAndSaysNothing) {
  writeProgramFile("Sounds/ka-1.wav", "take 1");
  headless.toolkit.answerNextInput(false, "");
  rename("ka.1");
  EXPECT_EQ(headless.toolkit.boxes().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "c/Velora/Sounds5"));
}

TEST_F(SoundRenamingTest, AMissingRecordingIsReportedWithItsPath) {
  headless.toolkit.answerNextInput(true, "kb2");
  rename("ka.1");
  // The first box is the input and the second the report, so the name is asked for before the
  // missing recording is noticed.
  ASSERT_EQ(headless.toolkit.boxes().size(), 2u);
  EXPECT_EQ(headless.toolkit.boxes()[1].text, "File not found\nC:\\Velora\\Sounds\\ka-1.wav");
}

// The old "take 1" must give way to "take 2"; a copy that kept existing files would fail here.
TEST_F(SoundRenamingTest, AnExistingTargetIsReplaced) {
  writeProgramFile("Sounds/ka-1.wav", "take 2");
  writeProgramFile("Sounds5/kb2.wav", "take 1");
  headless.toolkit.answerNextInput(true, "kb2");
  rename("ka.1");
  EXPECT_EQ(hostText("c/Velora/Sounds5/kb2.wav"), "take 2");
}

TEST_F(SoundRenamingTest, TheWorkingRootIsASetting) {
  // The setting moves both folders: the recording is read from D:\Studio\Sounds and the copy goes
  // to D:\Studio\Sounds5. The last check makes sure that the program folder is left alone.
  writeProgramFile("Data/Vek.ini", "[VekSetting]\r\nSoundWorkFolder=D:\\Studio\\\r\n");
  temp.write("d/Studio/Sounds/ka-1.wav", "studio take");
  headless.toolkit.answerNextInput(true, "kb2");
  rename("ka.1");
  EXPECT_EQ(hostText("d/Studio/Sounds5/kb2.wav"), "studio take");
  EXPECT_FALSE(hostExists("c/Velora/Sounds5"));
}

// The recording exists, so only the check of the typed name can stop the copy. Separators and a
// drive colon are refused, and so is any "..", even in "a..b", which would stay inside the folder.
TEST_F(SoundRenamingTest, NamesThatLeaveTheTargetFolderAreRefused) {
  writeProgramFile("Sounds/ka-1.wav", "take 1");
  for (const char* name : {"..\\Data\\x", "../x", "sub\\x", "sub/x", "..", "C:x", "a..b"}) {
    headless.toolkit.answerNextInput(true, name);
    rename("ka.1");
    EXPECT_EQ(headless.toolkit.boxes().back().text, std::string("Invalid Name\n") + name);
  }
  EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "c/Velora/Sounds5"));
  EXPECT_FALSE(hostExists("c/Velora/Data/x.wav"));
  EXPECT_FALSE(hostExists("c/Velora/x.wav"));
}

// Here the caption is the bad name and the answer "copy" is a good one, so the source side has to
// stop the copy. The planted files give a name that got out something to find, which would then
// leave a file in Sounds5.
TEST_F(SoundRenamingTest, ALinkNameThatLeavesTheSoundsFolderCopiesNothing) {
  // Sounds a name could reach outside the working root's Sounds folder.
  for (const char* file : {"secret.wav", "Sounds/sub/secret.wav", "Data/secret.wav"})
    writeProgramFile(file, "outside");
  for (std::string_view name : testing::kHostileNames) {
    headless.toolkit.answerNextInput(true, "copy");
    rename(std::string(name));
    // Only the start is compared, because the path after it changes with the name.
    EXPECT_TRUE(headless.toolkit.boxes().back().text.starts_with("File not found\n")) << name;
  }
  EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "c/Velora/Sounds5"));
}

}  // namespace
}  // namespace velora::activities
