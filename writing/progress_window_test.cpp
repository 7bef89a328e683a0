// The tracing progress: letters traced to the end in the tracing window, then
// the letter pop-up's progress button or the page panel's progress command,
// in English and in French.
#include "writing/progress_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "shaping/shaping.h"
#include "testing/activities_rig.h"
#include "writing/alphabet.h"
#include "writing/letter_popup.h"
#include "writing/trace_history.h"
#include "writing/tracing_window.h"

namespace velora {
namespace {

// Where the view is opened from.
enum class From { LetterPopUp, PagePanel };

// Each test runs once for every way of opening the view, with GetParam() telling which.
class ProgressViewTest : public testing::ActivitiesRig, public ::testing::WithParamInterface<From> {
 protected:
  // Each glyph of letters 2, 3 and 5 gets a file with a single stroke, a mark for second-pass
  // codes and a body for the others. A letter with its fatha therefore has two strokes, the totals
  // the rows below expect. A test that traces another letter must add its number here.
  ProgressViewTest() {
    // Sends the progress file to the test's temporary folder, so that runs neither read nor change
    // the user's own history.
    setenv("XDG_DATA_HOME", (temp.folder("c/data")).c_str(), 1);
    writeProgramFile("m1/da.htm", "<html></html>");
    // Every glyph of the letters written: one straight stroke.
    for (int n : {2, 3, 5})
      for (unsigned char code : shaping::ShapeCodePageText(writing::AlphabetLetterText(n)))
        writeProgramFile("Write/Trace/" + std::to_string(code),
                         writing::IsSecondPassCode(code)
                             ? "VeloraTrace 1 144\nmark 5 90,20 70,25\n"
                             : "VeloraTrace 1 144\nbody 9 130,90 110,92 90,94 70,96 50,98\n");
  }
  // Traces letter n to its end, `misses` wrong strokes first.
  void trace(int n, int misses) {
    frmTrace& window = app.window<frmTrace>();
    window.Trace(writing::AlphabetLetterText(n));
    // One pen stroke: press at the first point, move through the others, release at the last. The
    // points must not be empty.
    auto write = [&window](const writing::Polyline& points) {
      window.P2.MouseDown(1, 0, points.front().x, points.front().y);
      for (size_t i = 1; i < points.size(); ++i)
        window.P2.MouseMove(1, 0, points[i].x, points[i].y);
      window.P2.MouseUp(1, 0, points.back().x, points.back().y);
    };
    // The wrong stroke runs through a corner away from the strokes in the files above, so it
    // counts as a miss of the stroke expected first.
    for (int i = 0; i < misses; ++i) write({{10, 280}, {40, 250}});
    // Replays the expected stroke's own points. The session is asked again in each round, because
    // an accepted stroke moves it on to the next.
    while (!window.session()->done())
      write(window.session()->strokes()[size_t(window.session()->expected())].points);
    headless.toolkit.settle();
    app.unload(WindowId::frmTrace);
  }
  frmProgress* open() {
    if (GetParam() == From::PagePanel) {
      form1->Flash1.raiseFSCommand("progress", "");
    } else {
      auto* letters = static_cast<Form2*>(app.load(WindowId::Form2));
      if (!letters) return nullptr;
      // The click unloads the pop-up, so the pointer must not be used after it. The view itself
      // opens from a posted task, which settle() runs.
      letters->cmdProgress.Click();
    }
    headless.toolkit.settle();
    return static_cast<frmProgress*>(app.loaded(WindowId::frmProgress));
  }
};

TEST_P(ProgressViewTest, ThreeTracedLettersShowWithTheirBestAndTheOnesToPractise) {
  frmProgress* view = open();
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->visible());
  EXPECT_TRUE(view->lstLetters.items().empty());
  EXPECT_EQ(view->lblNext.caption(), "Nothing traced yet");
  // The list is filled in Load(), so the view is closed here for the next opening to read the new
  // results.
  app.unload(WindowId::frmProgress);

  trace(2, 0);  // ba, all right
  trace(3, 1);  // ta, its body after a miss
  trace(5, 0);  // jim
  trace(2, 0);  // ba again
  view = open();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->caption(), "Tracing progress");
  const std::string ba = writing::AlphabetLetterText(2), ta = writing::AlphabetLetterText(3),
                    jim = writing::AlphabetLetterText(5);
  const int baStrokes = 2, taStrokes = 2, jimStrokes = 2;  // a body and the fatha each
  // Rows keep the order in which the letters were first traced; the second tracing of ba raises
  // its count to 2 and adds no row. Ta has 1 right of 2, since its body was missed once before it
  // was accepted.
  EXPECT_EQ(view->lstLetters.items(),
            (std::vector<std::string>{
                ba + "   best 2 of " + std::to_string(baStrokes) + "   traced 2 times",
                ta + "   best 1 of " + std::to_string(taStrokes) + "   traced 1 times",
                jim + "   best 2 of " + std::to_string(jimStrokes) + "   traced 1 times"}));
  // Ta scored lowest; of the others jim was traced longest ago.
  EXPECT_EQ(view->lblNext.caption(), "Practise next: " + ta + "   " + jim + "   " + ba);
  EXPECT_EQ(view->lblNote.caption(), "");
  view->cmdClose.Click();
  EXPECT_FALSE(app.isLoaded(WindowId::frmProgress));

  // In French, from the language file.
  writeProgramFile("Data/Fra.inf",
                   "[Progress]\r\nCaption=Progr\xE8s du trac\xE9\r\nRow=%1   meilleur : %2 sur %3"
                   "   trac\xE9 %4 fois\r\nNext=Prochaines lettres : %1\r\nClose=Fermer\r\n");
  // Changes the language only after the view was closed; the opening that follows reads the new
  // file.
  state().LanguageFolder = "Fra";
  view = open();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->caption(), "Progr\xE8s du trac\xE9");
  EXPECT_EQ(view->cmdClose.caption(), "Fermer");
  // The history does not depend on the language: the same three letters return with the French
  // patterns.
  ASSERT_EQ(view->lstLetters.items().size(), 3u);
  EXPECT_EQ(view->lstLetters.items()[1], ta + "   meilleur : 1 sur 2   trac\xE9 1 fois");
  EXPECT_EQ(view->lblNext.caption(), "Prochaines lettres : " + ta + "   " + jim + "   " + ba);
}

TEST_P(ProgressViewTest, ADamagedProgressFileIsSetAsideAndTheViewSaysSoOnce) {
  // The length 7 is passed because the content ends in zero bytes, at which a plain C string would
  // stop.
  temp.write("c/data/velora/tracing.ini", std::string("\x7F\x45LF\0\0\0", 7));
  frmProgress* view = open();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->lblNote.caption(),
            "The progress file was damaged: it was set aside as tracing.ini.damaged and a new "
            "one started.");
  EXPECT_TRUE(view->lstLetters.items().empty());
  // The damaged content is kept under another name, not thrown away.
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "c/data/velora/tracing.ini.damaged"));
  app.unload(WindowId::frmProgress);
  trace(2, 0);
  view = open();
  ASSERT_TRUE(view);
  // The first opening cleared the mark after showing the note, and the tracing since then went
  // into a new file, which holds the one row.
  EXPECT_EQ(view->lblNote.caption(), "");
  EXPECT_EQ(view->lstLetters.items().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(LetterPopUpAndPagePanel, ProgressViewTest,
                         ::testing::Values(From::LetterPopUp, From::PagePanel));

}  // namespace
}  // namespace velora
