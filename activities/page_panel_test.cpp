// The page Flash panel's commands (Flash1).
#include <gtest/gtest.h>

#include "speaking/speaking_window.h"
#include "testing/activities_rig.h"
#include "writing/stroke_file_builder.h"

namespace velora::activities {
namespace {

using testing::ActivitiesRig;

// Raises commands through Flash1's own event, so the tests also cover the handler connected in the
// constructor.
class PagePanelTest : public ActivitiesRig {
 protected:
  void command(const std::string& name) { form1->Flash1.raiseFSCommand(name, "args"); }
  // The word "5" written by the main pen: a stroke file of 10 points.
  void writeWord() {
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 10; ++i) points.push_back({24 + i, 10 + 5 * i});
    // The file is named after the glyph's code: 215 is 0xD7, the character the pen shows in Label2
    // for this word.
    writeProgramFile("Write/215", writing::StrokeFileBytes(points));
    state().CurrentWritingText = "5";
  }
};

TEST_F(PagePanelTest, WithoutACurrentWordTheWritingCommandsDoNothing) {
  // The stroke file is there, so only the empty current word can keep the pen from starting.
  writeWord();
  state().CurrentWritingText = "";
  command("sho");
  EXPECT_FALSE(form1->Tmr2.isEnabled());
  EXPECT_EQ(form1->Label2.caption(), "");
  command("usho");
  EXPECT_FALSE(form1->Tmr2.isEnabled());
  command("ope");
  EXPECT_FALSE(app.isLoaded(WindowId::frmNew));
  command("new");
  EXPECT_FALSE(app.isLoaded(WindowId::frmNew));
}

TEST_F(PagePanelTest, ShoWritesTheCurrentWordAgain) {
  writeWord();
  command("SHO");
  EXPECT_TRUE(form1->Tmr2.isEnabled());
  EXPECT_TRUE(state().WritingActive);
  EXPECT_EQ(form1->Label2.caption(), "\xD7");
  // The pen takes one point every 20 ms here, so 100 ms brings it to index 5 of the 10 points.
  headless.toolkit.advance(100);
  EXPECT_EQ(state().StrokePlayIndex, 5);
  command("sho");
  EXPECT_EQ(state().StrokePlayIndex, 0);  // from the start
}

TEST_F(PagePanelTest, UshoPausesAndResumesOnlyWhileWriting) {
  writeWord();
  command("sho");
  headless.toolkit.advance(40);
  command("usho");
  EXPECT_FALSE(form1->Tmr2.isEnabled());
  headless.toolkit.advance(200);
  // Still the 2 points of the first 40 ms: the 200 ms spent paused add nothing.
  EXPECT_EQ(state().StrokePlayIndex, 2);
  command("usho");
  EXPECT_TRUE(form1->Tmr2.isEnabled());
  headless.toolkit.advance(1000);  // finished
  EXPECT_FALSE(state().WritingActive);
  // Once the word is finished WritingActive is false, so "usho" has nothing to resume and must not
  // start the timer again.
  command("usho");
  EXPECT_FALSE(form1->Tmr2.isEnabled());
}

TEST_F(PagePanelTest, EverySoundCommandReplaysTheCurrentSound) {
  state().CurrentSoundFile = "D:\\Course\\Sounds\\ka1.wav";
  // The last two names check that commands are compared without regard to case.
  for (const char* name : {"lishim", "mid", "no", "full", "lisme", "LISME", "Mid"}) {
    size_t before = mediaCalls().size();
    command(name);
    ASSERT_EQ(mediaCalls().size(), before + 1) << name;
    EXPECT_EQ(mediaCalls().back(), "open D:\\Course\\Sounds\\ka1.wav") << name;
  }
}

TEST_F(PagePanelTest, SoundCommandsDoNothingAfterALookupWithoutSound) {
  showPage("<a href=\"nosound\">\xC8</a>", true);
  click("nosound");
  // Counted after the click, so whatever the click itself asked of the player is left out.
  size_t before = mediaCalls().size();
  for (const char* name : {"lishim", "mid", "no", "full", "lisme"}) command(name);
  EXPECT_EQ(mediaCalls().size(), before);
}

TEST_F(PagePanelTest, OpeTogglesTheSpeakingWindow) {
  writeWord();
  command("sho");
  ASSERT_TRUE(form1->Tmr2.isEnabled());
  command("ope");
  ASSERT_TRUE(app.isLoaded(WindowId::frmNew));
  EXPECT_TRUE(app.loaded(WindowId::frmNew)->visible());
  EXPECT_TRUE(form1->FrmNewOpen);
  EXPECT_FALSE(form1->Tmr2.isEnabled());
  // Because writing still counts as active, a later "usho" can carry on from where the pen stood.
  EXPECT_TRUE(state().WritingActive) << "only the timer stops";
  command("new");
  EXPECT_FALSE(app.isLoaded(WindowId::frmNew));
  // The toggle depends on this flag: if it stayed true after the unload, the next command would
  // unload again instead of opening the window.
  EXPECT_FALSE(form1->FrmNewOpen);
  command("NEW");
  EXPECT_TRUE(app.isLoaded(WindowId::frmNew));
}

TEST_F(PagePanelTest, OtherCommandsAreIgnored) {
  writeWord();
  // "shoo" and "open" begin with the real commands "sho" and "ope", which shows that the whole
  // name has to match.
  for (const char* name : {"", "shoo", "open", "close"}) command(name);
  EXPECT_FALSE(form1->Tmr2.isEnabled());
  EXPECT_FALSE(app.isLoaded(WindowId::frmNew));
  EXPECT_TRUE(headless.toolkit.boxes().empty());
}

}  // namespace
}  // namespace velora::activities
