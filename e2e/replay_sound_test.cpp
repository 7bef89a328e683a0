// End to end with sound: every "play the sound again" plays the word's sound
// again after it has ended, as often as it is asked: the page panel's
// replays, the card's replay button, the speaking window's "hear the word".
#include "e2e/sound_run.h"

#include <QWidget>

namespace velora::platform::qt {
namespace {

using ReplaySoundTest = SoundRunTest;

TEST_F(ReplaySoundTest, ThePagePanelsReplaysPlayTheWordAgain) {
  Walk walk;
  toWords(walk);
  sounds(walk, "the word", run->click("Form1", "WB1", "a[href=\"bab\"]"));
  for (const char* replay : {"lishim", "lishim", "mid", "no", "full", "lisme"})
    sounds(walk, replay, panel(replay));
  ASSERT_EQ(walk.run(), "");
}

TEST_F(ReplaySoundTest, TheCardsReplayButtonPlaysItsSoundAgain) {
  Walk walk;
  toWords(walk)
      .pause(600)
      .then("marked page", toolbar("left"))
      .waitFor("cards", pageHas("Form1", "a[href=\"---e1b\"]"));
  sounds(walk, "the spoken card", run->click("Form1", "WB1", "a[href=\"---e1b\"]"));
  walk.waitFor("replay button", [this] {
    QWidget* button = QtToolkit::widgetOf(form1().Command4);
    return button && button->isVisible();
  });
  for (int time = 1; time <= 3; ++time)
    sounds(walk, "replay " + std::to_string(time), driver::ClickButton(*run, "Form1", "Command4"));
  ASSERT_EQ(walk.run(), "");
}

TEST_F(ReplaySoundTest, TheSpeakingWindowsHearTheWordPlaysItAgain) {
  Walk walk;
  toWords(walk);
  sounds(walk, "the word", run->click("Form1", "WB1", "a[href=\"bab\"]"));
  walk.then("open", panel("new"))
      .waitFor("assistant", run->pageHolds("frmNew", "ShockwaveFlash1",
                                           "document.querySelector('[data-command=\"lishim\"]')"));
  for (int time = 1; time <= 3; ++time)
    sounds(walk, "hear the word " + std::to_string(time), assistant("lishim"));
  ASSERT_EQ(walk.run(), "");
}

}  // namespace
}  // namespace velora::platform::qt
