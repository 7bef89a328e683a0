// The tracing window, opened by the page panel's trace command, driven with
// pointer strokes on its board.
#include "writing/tracing_window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "testing/activities_rig.h"
#include "writing/stroke_file_builder.h"

namespace velora {
namespace {

// The digit 5 (glyph 215): a body from right to left, then a dot below it.
constexpr char kFiveTrace[] =
    "VeloraTrace 1 144\nbody 9 130,60 110,62 90,64 70,66 50,68\ndot 8 90,110\n";

class TraceWindowTest : public testing::ActivitiesRig {
 protected:
  TraceWindowTest() {
    setenv("XDG_DATA_HOME", (temp.folder("c/data")).c_str(), 1);
    writeProgramFile("Write/Trace/215", kFiveTrace);
    writeProgramFile("Write/BGF/215",
                     writing::StrokeFileBytes({{130, 60}, {90, 64}, {50, 68}, {50, 68}}));
    state().CurrentWritingText = "55";
  }
  frmTrace* tracing() { return static_cast<frmTrace*>(app.loaded(WindowId::frmTrace)); }
  void open() { form1->Flash1.raiseFSCommand("trace", ""); }
  // A stroke on the board: pressed at the first point, released at the last.
  void write(const writing::Polyline& points) {
    frmTrace& window = *tracing();
    window.P2.MouseDown(1, 0, points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i) window.P2.MouseMove(1, 0, points[i].x, points[i].y);
    window.P2.MouseUp(1, 0, points.back().x, points.back().y);
  }
  const writing::Polyline& model(int stroke) {
    return tracing()->session()->strokes()[size_t(stroke)].points;
  }
  writing::StrokeVerdict lastVerdict() { return tracing()->lastCheck()->verdict; }
  platform::Colour pixel(writing::TracePoint p) { return tracing()->P2.Pixel(int(p.x), int(p.y)); }
};

TEST_F(TraceWindowTest, TheTraceCommandOpensTheWindowForTheCurrentWord) {
  state().CurrentWritingText = "";
  open();
  EXPECT_FALSE(app.isLoaded(WindowId::frmTrace));
  state().CurrentWritingText = "55";
  open();
  ASSERT_TRUE(tracing());
  EXPECT_TRUE(tracing()->visible());
  EXPECT_EQ(tracing()->text(), "55");
  // Both glyphs' strokes, placed where the pen writes them: the right-hand
  // glyph first, its body then its dot.
  const auto& strokes = tracing()->session()->strokes();
  ASSERT_EQ(strokes.size(), 4u);
  auto& pen = tracing()->pen();
  ASSERT_EQ(pen.characterCount(), 2);
  EXPECT_EQ(strokes[0].points.front().x, 130 + pen.characterOffset(1) + pen.centringOffset());
  EXPECT_EQ(strokes[2].points.front().x, 130 + pen.characterOffset(2) + pen.centringOffset());
  EXPECT_GT(strokes[0].points.front().x, strokes[2].points.front().x);
  EXPECT_EQ(strokes[1].kind, writing::StrokeKind::Dot);
  EXPECT_EQ(tracing()->lblScore.caption(), "");
  EXPECT_EQ(tracing()->lblBest.caption(), "");  // no best score yet
  EXPECT_EQ(tracing()->cmdHint.caption(), "Hint");
}

TEST_F(TraceWindowTest, AGoodTraceIsAcceptedStrokeByStrokeAndScoredInFull) {
  open();
  for (int i = 0; i < 4; ++i) {
    writing::Polyline stroke = model(i);
    for (auto& p : stroke) p.y += 2;  // a little off the line
    write(stroke);
    EXPECT_EQ(lastVerdict(), writing::StrokeVerdict::Accepted) << i;
    EXPECT_EQ(tracing()->lblReason.caption(), "Right");
    if (i == 0) {
      EXPECT_EQ(pixel(model(0)[2]), writing::kTracingPen.pass1Colour);  // snapped, in colour
    }
  }
  EXPECT_TRUE(tracing()->session()->done());
  EXPECT_EQ(tracing()->lblScore.caption(), "4 of 4 strokes right at the first try");
  EXPECT_EQ(tracing()->lblBest.caption(), "Best: 4 of 4");
  EXPECT_TRUE(tracing()->Tmr2.isEnabled());  // the pen writes the word
  EXPECT_EQ(headless.files.readAll("C:\\data\\velora\\tracing.ini").value_or(""),
            "[Order]\nNext=1\n[Times]\n3535=1\n[Last]\n3535=1\n[Best]\n3535=4/4\n");
  // Again: a fresh start that shows the best so far.
  tracing()->cmdAgain.Click();
  EXPECT_FALSE(tracing()->session()->done());
  EXPECT_FALSE(tracing()->Tmr2.isEnabled());
  EXPECT_EQ(tracing()->lblScore.caption(), "");
  EXPECT_EQ(tracing()->lblBest.caption(), "Best: 4 of 4");
}

// The best score file cannot take the new best (read-only, as a full disk
// refuses it): the window keeps showing the stored best, says the score was
// not saved, and Again shows the same best.
TEST_F(TraceWindowTest, AScoreThatCannotBeSavedLeavesTheStoredBestShown) {
  const std::string progress = "C:\\data\\velora\\tracing.ini";
  headless.files.createFolder("C:\\data");
  headless.files.createFolder("C:\\data\\velora");
  ASSERT_TRUE(headless.files.writeAll(progress, "[Best]\n3535=1/4\n"));
  ASSERT_TRUE(headless.files.setAttributes(progress, platform::kAttributeReadOnly));
  open();
  for (int i = 0; i < 4; ++i) write(model(i));
  ASSERT_TRUE(tracing()->session()->done());
  EXPECT_EQ(tracing()->lblScore.caption(), "4 of 4 strokes right at the first try");
  EXPECT_EQ(tracing()->lblBest.caption(), "Best: 1 of 4");
  EXPECT_EQ(tracing()->lblReason.caption(), "The score could not be saved");
  tracing()->cmdAgain.Click();
  EXPECT_EQ(tracing()->lblScore.caption(), "");
  EXPECT_EQ(tracing()->lblBest.caption(), "Best: 1 of 4");
}

TEST_F(TraceWindowTest, AReversedStrokeIsRefusedAndHintedAfterThreeMisses) {
  open();
  const writing::Polyline reversed(model(0).rbegin(), model(0).rend());
  for (int miss = 1; miss <= 3; ++miss) {
    write(reversed);
    EXPECT_EQ(lastVerdict(), writing::StrokeVerdict::WrongDirection);
    EXPECT_EQ(tracing()->lblReason.caption(), "Wrong direction");
    EXPECT_EQ(tracing()->hinting(), miss == 3) << miss;
  }
  // The hint draws the expected stroke and stays until the next stroke starts.
  headless.toolkit.advance(150);
  EXPECT_EQ(pixel(model(0)[1]), 0x00FFFF);
  headless.toolkit.advance(3000);
  EXPECT_FALSE(tracing()->hinting());
  EXPECT_EQ(pixel(model(0)[1]), 0x00FFFF);
  // The dot before its body asks for the letter; a scribble is the wrong place.
  write(model(1));
  EXPECT_EQ(lastVerdict(), writing::StrokeVerdict::LetterFirst);
  EXPECT_EQ(tracing()->lblReason.caption(), "Write the letter first");
  const platform::Colour before = tracing()->P2.Pixel(40, 250);
  write({{10, 280}, {40, 250}, {20, 270}});
  EXPECT_EQ(lastVerdict(), writing::StrokeVerdict::WrongPlace);
  EXPECT_NE(tracing()->P2.Pixel(40, 250), before);
  // The wrong stroke fades away.
  headless.toolkit.advance(1000);
  EXPECT_EQ(tracing()->P2.Pixel(40, 250), before);
  EXPECT_NE(pixel(model(0)[1]), 0x00FFFF);  // gone once a stroke began
  // The hinted stroke is right with a hint, and the score says so.
  write(model(0));
  EXPECT_EQ(tracing()->lblReason.caption(), "Right (with a hint)");
  for (int i = 1; i < 4; ++i) {
    write(model(i));
    EXPECT_EQ(tracing()->lblReason.caption(), "Right") << i;
  }
  EXPECT_TRUE(tracing()->session()->done());
  EXPECT_EQ(tracing()->lblScore.caption(), "3 of 4 strokes right at the first try, 1 with a hint");
  EXPECT_EQ(tracing()->lblBest.caption(), "Best: 3 of 4");
}

TEST_F(TraceWindowTest, TextsComeFromTheLanguageFileAndAGlyphWithoutStrokesLeavesNothing) {
  writeProgramFile("Data/Eng.inf",
                   "[Trace]\r\nCaption=Tracer\r\nHint=Indice\r\nNothing=Rien \xE0 tracer\r\n"
                   "WrongPlace=Mauvais endroit\r\n");
  state().CurrentWritingText = "4";  // glyph 214: no trace file
  open();
  EXPECT_EQ(tracing()->caption(), "Tracer");
  EXPECT_EQ(tracing()->cmdHint.caption(), "Indice");
  EXPECT_EQ(tracing()->cmdAgain.caption(), "Again");  // not in the file
  EXPECT_TRUE(tracing()->session()->done());
  EXPECT_EQ(tracing()->lblReason.caption(), "Rien \xE0 tracer");
  write({{100, 100}, {50, 100}});
  EXPECT_FALSE(tracing()->lastCheck());
  // A trace file that is not one counts as missing.
  writeProgramFile("Write/Trace/214", "VeloraTrace 1 144\nbody 9 -4,3\n");
  tracing()->Trace("4");
  EXPECT_TRUE(tracing()->session()->strokes().empty());
  tracing()->Trace("5");
  write({{10, 280}, {40, 250}});
  EXPECT_EQ(tracing()->lblReason.caption(), "Mauvais endroit");
  tracing()->cmdClose.Click();
  EXPECT_FALSE(app.isLoaded(WindowId::frmTrace));
  headless.toolkit.settle();
  open();
  ASSERT_TRUE(tracing());
  EXPECT_TRUE(tracing()->KeyPreview(platform::kKeyEscape, 0));  // Escape closes it as Close does
  EXPECT_FALSE(app.isLoaded(WindowId::frmTrace));
}

}  // namespace
}  // namespace velora
