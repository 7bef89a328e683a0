// The speaking practice window frmNew: the assistant's commands, recording
// and playback through the audio device, its pen and its closing animation.
#include "speaking/speaking_window.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_movie.h"
#include "testing/activities_rig.h"
#include "writing/stroke_file_builder.h"

namespace velora {
namespace {

// Commands are raised on the movie control, so each test passes through the window's real event
// handler and not straight into AssistantCommand.
class FrmNewTest : public testing::ActivitiesRig {
 protected:
  frmNew& open() {
    frmNew& window = app.window<frmNew>();
    window.show();
    return window;
  }
  // Looks the window up afresh and dereferences the result, so the window must be loaded when this
  // or say is called.
  frmNew& speaking() { return static_cast<frmNew&>(*app.loaded(WindowId::frmNew)); }
  void say(const std::string& command) { speaking().ShockwaveFlash1.raiseFSCommand(command, ""); }
  // Take the size of the sent list before an action and pass it as first; the result is then just
  // what that action sent.
  std::vector<std::string> sentSince(size_t first) {
    std::vector<std::string> commands;
    const auto& sent = headless.audio.sent();
    for (size_t i = first; i < sent.size(); ++i) commands.push_back(sent[i].command);
    return commands;
  }
  auto& recorder() { return headless.audio.recorder(); }
  // The file name is the character code: the tests that write "5" need the strokes under 215.
  void writeStrokes(int code) {
    writeProgramFile("Write/BGF/" + std::to_string(code),
                     writing::StrokeFileBytes({{30, 20}, {40, 40}, {50, 60}, {60, 80}}));
  }

  // Close appears twice because AssistantCommand closes the device before calling RecordSound,
  // which closes it again itself.
  const std::vector<std::string> kRecording{
      "close mysound", "close mysound", "open new type waveaudio alias mysound",
      "set mysound time format ms bitspersample 8 samplespersec 11025", "record mysound to 60000"};
};

TEST_F(FrmNewTest, LoadingMakesItTopmostAndStartsTheAssistant) {
  frmNew& window = open();
  EXPECT_TRUE(window.topmost());
  EXPECT_TRUE(form1->FrmNewOpen);
  // Load fills this list through the pen's FillGlyphList.
  EXPECT_EQ(window.CB4.items().size(), 223u);
  EXPECT_EQ(window.ShockwaveFlash1.movie(), "C:\\Velora\\Data\\amily2.Dll");
  EXPECT_EQ(window.ShockwaveFlash1.playCount(), 1);
  EXPECT_EQ(window.height(), 6225);
  EXPECT_EQ(window.width(), 7410);
  EXPECT_FALSE(window.showInTaskbar());
}

TEST_F(FrmNewTest, RecCommandsInAnyCaseRecordAMinuteAtMost) {
  open();
  // The second and third rounds start while a recording is running, and must still send the same
  // five commands and end up recording.
  for (const char* rec : {"rec", "REC", "Rec"}) {
    size_t first = headless.audio.sent().size();
    say(rec);
    EXPECT_EQ(sentSince(first), kRecording) << rec;
    EXPECT_TRUE(recorder().recording()) << rec;
  }
  // These two values come out of the window's "set" command string, as the recorder understood it.
  EXPECT_EQ(recorder().recordedFormat().bitsPerSample, 8);
  EXPECT_EQ(recorder().recordedFormat().samplesPerSecond, 11025);
  EXPECT_TRUE(headless.toolkit.boxes().empty());
}

TEST_F(FrmNewTest, RecAgainDiscardsTheFirstRecording) {
  open();
  say("rec");
  headless.toolkit.advance(5000);
  say("rec");
  headless.toolkit.advance(2000);
  say("urec");
  // Only the second take counts: 2000 ms, not 7000, because closing the alias dropped the first
  // 5000.
  EXPECT_EQ(recorder().recordedMs(), 2000);
}

TEST_F(FrmNewTest, LismePlaysTheRecordingFromItsStartAndWaits) {
  open();
  say("rec");
  headless.toolkit.advance(3000);
  size_t first = headless.audio.sent().size();
  say("lisme");  // stops the recording first
  EXPECT_EQ(sentSince(first),
            (std::vector<std::string>{"stop mysound", "play mysound from 1 wait"}));
  ASSERT_EQ(recorder().playbacks().size(), 1u);
  EXPECT_EQ(recorder().playbacks()[0].fromMs, 1);
  // The play command names no end, so playback runs to the recorded length of 3000 ms.
  EXPECT_EQ(recorder().playbacks()[0].toMs, 3000);
  EXPECT_TRUE(recorder().playbacks()[0].wait);
}

TEST_F(FrmNewTest, ARecordingNotStoppedEndsAfterSixtySeconds) {
  open();
  say("rec");
  // Runs 30 seconds past the limit given in the record command, with no "urec" to stop it.
  headless.toolkit.advance(90000);
  EXPECT_FALSE(recorder().recording());
  say("lisme");
  ASSERT_EQ(recorder().playbacks().size(), 1u);
  EXPECT_EQ(recorder().playbacks()[0].toMs, 60000);
}

// With no alias open the commands have nothing to act on. No message appears, since RecordSound is
// the only method that shows audio errors.
TEST_F(FrmNewTest, LismeBeforeAnyRecordingPlaysAndShowsNothing) {
  open();
  say("lisme");
  say("urec");
  EXPECT_TRUE(recorder().playbacks().empty());
  EXPECT_TRUE(headless.toolkit.boxes().empty());
}

TEST_F(FrmNewTest, RecordingErrorsShowTheAudioSystemsText) {
  open();
  struct Case {
    bool device;
    bool input;
    uint32_t code;
    size_t sent;
  };
  // The number sent shows where the chain broke: a failing open means that set and record are
  // never sent, while a missing input is noticed only by record, after all five.
  const Case cases[] = {
      {false, true, platform::kAudioErrorHardware, 3},  // close, close, open
      {true, false, platform::kAudioErrorNoInput, 5},   // ... set, record
  };
  for (const auto& c : cases) {
    recorder().setAvailable(c.device);
    recorder().setInputWorks(c.input);
    size_t first = headless.audio.sent().size();
    // Boxes pile up over the cases, so each case checks that exactly one was added.
    size_t boxes = headless.toolkit.boxes().size();
    say("rec");
    EXPECT_EQ(sentSince(first).size(), c.sent);
    ASSERT_EQ(headless.toolkit.boxes().size(), boxes + 1);
    const auto& box = headless.toolkit.boxes().back();
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.text, headless.audio.errorString(c.code));
  }
}

TEST_F(FrmNewTest, LishimReplaysThePagesSoundInTheMainPlayer) {
  open();
  say("lishim");
  // With no sound file set, the command must not reach the player at all.
  EXPECT_TRUE(mediaCalls().empty());
  state().CurrentSoundFile = "D:\\Course\\Sounds\\ka1.wav";
  say("LISHIM");
  EXPECT_EQ(mediaCalls().back(), "open D:\\Course\\Sounds\\ka1.wav");
}

// The strokes and the word are put in place before the window opens, since Timer2 is on from
// construction and reads the word when it ticks.
TEST_F(FrmNewTest, TheCurrentWordIsWrittenOneSecondAfterLoading) {
  writeStrokes(215);
  state().CurrentWritingText = "5";
  frmNew& window = open();
  EXPECT_TRUE(window.Timer2.isEnabled());
  EXPECT_EQ(window.pen().characterCount(), 0);
  headless.toolkit.advance(1000);
  EXPECT_FALSE(window.Timer2.isEnabled());
  EXPECT_EQ(window.pen().characterCount(), 1);
  // Characters count from 1 here; the text "5" is looked up as code 215.
  EXPECT_EQ(window.pen().characterCode(1), 215);
  EXPECT_TRUE(window.Tmr2.isEnabled());
}

TEST_F(FrmNewTest, WithoutACurrentWordNeitherTheStartNorShoWrites) {
  frmNew& window = open();
  headless.toolkit.advance(1000);
  // Timer2 switches itself off even when it found no word.
  EXPECT_FALSE(window.Timer2.isEnabled());
  say("sho");
  EXPECT_EQ(window.pen().characterCount(), 0);
  EXPECT_FALSE(window.Tmr2.isEnabled());
}

TEST_F(FrmNewTest, ShoAndUshoWriteAndPauseTheWindowsPen) {
  writeStrokes(215);
  frmNew& window = open();
  // Lets Timer2 pass while there is still no word, so that the writing checked below can come only
  // from "sho".
  headless.toolkit.advance(1000);
  state().CurrentWritingText = "5";
  form1->Tmr2.setOn(true);
  say("sho");
  ASSERT_TRUE(window.Tmr2.isEnabled());
  // One millisecond is enough for the window's pen to tick, and that tick switches off the main
  // window's pen timer.
  headless.toolkit.advance(1);
  EXPECT_FALSE(form1->Tmr2.isEnabled()) << "its ticks hold the main pen";
  say("usho");
  EXPECT_FALSE(window.Tmr2.isEnabled());
  say("usho");
  EXPECT_TRUE(window.Tmr2.isEnabled());
}

TEST_F(FrmNewTest, EnterWritesTheTypedWord) {
  writeStrokes(215);
  frmNew& window = open();
  window.Text1.KeyDown(platform::kKeyEnter, 0);  // empty: nothing
  EXPECT_EQ(window.pen().characterCount(), 0);
  window.Text1.setCaption("5");
  // The box now holds text, so this shows that a key other than Enter writes nothing.
  window.Text1.KeyDown('A', 0);
  EXPECT_EQ(window.pen().characterCount(), 0);
  window.Text1.KeyDown(platform::kKeyEnter, 0);
  EXPECT_EQ(window.pen().characterCount(), 1);
  EXPECT_EQ(window.Text1.caption(), "5");
}

TEST_F(FrmNewTest, OtherCommandsAreShownInAMessage) {
  open();
  say("Hello");
  ASSERT_EQ(headless.toolkit.boxes().size(), 1u);
  // Commands are compared in lower case, but the message keeps the spelling received.
  EXPECT_EQ(headless.toolkit.boxes()[0].text, "The FsCommand from Zader is : Hello");
}

TEST_F(FrmNewTest, CloCollapsesTheWindowInFiftyEightStepsAndUnloadsIt) {
  frmNew& window = open();
  // Leaves the audio device open, so that the checks below can tell that unloading closes it.
  say("rec");
  // Each step lets events run once: a task that re-posts itself, queued when
  // the closing timer ticks, notes the window's height and top at every turn.
  std::vector<std::pair<int, int>> seen;
  // The check comes first because the window may be gone by the next turn; it also ends the
  // re-posting, which would otherwise go on for good.
  std::function<void()> watch = [&] {
    if (app.loaded(WindowId::frmNew) != &window) return;
    seen.push_back({window.height(), window.top()});
    headless.toolkit.post(watch);
  };
  // Keeps the window's own handler, so that the wrapper can queue the watcher just before the
  // collapse begins.
  auto collapse = window.Timer1.Tick;
  window.Timer1.Tick = [&, collapse] {
    headless.toolkit.post(watch);
    collapse();
  };
  say("clo");
  EXPECT_TRUE(window.Timer1.isEnabled());
  // Timer1's interval is 100 ms, and the whole collapse runs inside its first tick.
  headless.toolkit.advance(100);

  EXPECT_FALSE(app.isLoaded(WindowId::frmNew));
  EXPECT_FALSE(form1->FrmNewOpen);
  EXPECT_EQ(headless.audio.sent().back().command, "close mysound");
  EXPECT_FALSE(headless.audio.isOpen());
  // The first turn sees the full height; each later one a step less, kept
  // centred on the 600-pixel screen (9000 twips).
  ASSERT_EQ(seen.size(), 58u);
  // For k = 1 the height is 6125 and the top (9000 - 6125) / 2 = 1437; the last turn, k = 57, sees
  // 525, still above the limit of 500.
  for (size_t k = 0; k < seen.size(); ++k) {
    int height = 6225 - 100 * static_cast<int>(k);
    EXPECT_EQ(seen[k].first, height) << k;
    // The first turn comes before any move, so the top is not yet the one the animation sets.
    if (k > 0) {
      EXPECT_EQ(seen[k].second, (9000 - height) / 2) << k;
    }
  }
  // The 58th step brought it to 425 twips, the first height of 500 or less.
}

TEST_F(FrmNewTest, EscapeClosesItAsTheAssistantsCloseCommandDoes) {
  frmNew& window = open();
  // True means that the key was handled and goes no further.
  EXPECT_TRUE(window.KeyPreview(platform::kKeyEscape, 0));
  EXPECT_TRUE(window.Timer1.isEnabled());  // the collapse
  headless.toolkit.advance(100);
  EXPECT_FALSE(app.isLoaded(WindowId::frmNew));
  EXPECT_FALSE(form1->FrmNewOpen);
}

TEST_F(FrmNewTest, ClosingWhileCollapsingEndsTheAnimation) {
  open();
  say("clo");
  int turns = 0;
  std::function<void()> closeLater = [&] {
    // The third turn unloads the window from a posted task. Startrek, which runs such tasks
    // between its steps, must then return without touching the window or unloading it again.
    if (++turns == 3) app.unload(WindowId::frmNew);
    else headless.toolkit.post(closeLater);
  };
  headless.toolkit.post(closeLater);
  headless.toolkit.advance(100);
  headless.toolkit.settle();
  EXPECT_FALSE(app.isLoaded(WindowId::frmNew));
  EXPECT_EQ(turns, 3);
}

}  // namespace
}  // namespace velora
