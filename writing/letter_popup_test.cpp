// The letter pop-up Form2.
#include "writing/letter_popup.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_browser.h"
#include "platform/headless/headless_movie.h"
#include "testing/activities_rig.h"
#include "writing/alphabet.h"
#include "writing/stroke_file_builder.h"
#include "writing/tracing_window.h"

namespace velora {
namespace {

using platform::headless::EngineOf;

// Tests look the window up by its id at each use instead of keeping a reference, because several
// of them unload and reopen it. letters() dereferences the lookup, so it may be called only while
// Form2 is loaded.
class Form2Test : public testing::ActivitiesRig {
 protected:
  // The page must exist before open(): Load() unloads the window again when its page is missing,
  // and letters() would then have nothing to return.
  Form2Test() { writeProgramFile("m1/da.htm", "<html>alphabet</html>"); }

  Form2* open() { return static_cast<Form2*>(app.load(WindowId::Form2)); }
  Form2& letters() { return static_cast<Form2&>(*app.loaded(WindowId::Form2)); }
  // Follows a link as the page would. The target is a full path, which FileNameOf cuts back to the
  // name. True means the navigation was cancelled, as for a letter; false means the browser was
  // left to go there.
  bool clickLetter(const std::string& name) {
    return EngineOf(letters().WB1)->follow("C:\\Velora\\m1\\" + name);
  }
};

TEST_F(Form2Test, OpensOnTheAlphabetPageWithItsMovie) {
  open();
  ASSERT_TRUE(app.isLoaded(WindowId::Form2));
  EXPECT_EQ(EngineOf(letters().WB1)->navigations(),
            (std::vector<std::string>{"C:\\Velora\\m1\\da.htm"}));
  auto& movie = letters().SF1;
  EXPECT_EQ(movie.movie(), "C:\\Velora\\Data\\1.Dll");
  EXPECT_TRUE(movie.loop());
  EXPECT_FALSE(movie.menu());
  // This one play comes from Load(); a letter click adds another.
  EXPECT_EQ(movie.playCount(), 1);
  EXPECT_EQ(letters().CB4.items().size(), 223u);
  EXPECT_EQ(letters().CB4.listIndex(), 0);
  EXPECT_FALSE(letters().showInTaskbar());
}

// Load() clears the request as soon as it has chosen the page, so the second opening falls back to
// the alphabet. As front() is the first navigation of a browser, it also shows that the second
// opening starts with a browser of its own.
TEST_F(Form2Test, AfterTheHelpCommandItShowsTheHelpPageOnce) {
  temp.write("c/Velora/help/help.htm", "<html>help</html>");
  state().HelpPageRequested = true;
  open();
  EXPECT_EQ(EngineOf(letters().WB1)->navigations().front(), "C:\\Velora\\help\\help.htm");
  EXPECT_FALSE(state().HelpPageRequested);
  app.unload(WindowId::Form2);
  headless.toolkit.settle();
  open();
  EXPECT_EQ(EngineOf(letters().WB1)->navigations().front(), "C:\\Velora\\m1\\da.htm");
}

// Load() drops the request before it looks for the file, so even a failed opening uses it up and
// the next one shows the alphabet page.
TEST_F(Form2Test, AMissingPageClosesTheWindowAtOnce) {
  state().HelpPageRequested = true;  // no help page in the cache
  open();
  EXPECT_FALSE(app.isLoaded(WindowId::Form2));
  EXPECT_FALSE(state().HelpPageRequested);
}

TEST_F(Form2Test, ALetterPlaysItsMovieAndItsSoundAndIsWritten) {
  writeMedia("12", false, false, true);
  open();
  EXPECT_TRUE(clickLetter("12"));
  EXPECT_EQ(letters().SF1.movie(), "C:\\Velora\\Data\\12.Dll");
  // One play from Load() and one from the click.
  EXPECT_EQ(letters().SF1.playCount(), 2);
  EXPECT_EQ(mediaCalls().back(), "open " + SoundPath("12"));
  // Seen (isolated glyph 102) with a fatha (182) over it: seen first, the mark last.
  auto& pen = letters().pen();
  ASSERT_EQ(pen.characterCount(), 2);
  EXPECT_EQ(pen.characterCode(1), 102);
  EXPECT_EQ(pen.characterCode(2), 182);
}

// The main window gets the letter's media, not a page command: on a marked
// page the card and its Key stay, on an unmarked one the word the pen wrote
// (even where a page link bears the letter's name).
TEST_F(Form2Test, ALetterLeavesTheMainWindowsCardPanelAndWordAsTheyWere) {
  for (const bool unmarked : {false, true}) {
    SCOPED_TRACE(unmarked ? "unmarked page" : "marked page");
    showPage("<a href=\"+q\" ily=\"\xC8\">\xC8</a><a href=\"12\">\xD3</a>", unmarked);
    ASSERT_TRUE(click("+q"));  // a question card; on the unmarked page the pen's word
    // Gives the main pen time to finish its word. If it were still drawing, the ink counted below
    // would change without any doing of the pop-up.
    headless.toolkit.advance(5000);
    // Puts ink on the board in both runs, so that the equal counts at the end cannot come from a
    // board that was blank throughout.
    form1->P2.Line(10, 10, 100, 10);  // what the learner sees there
    const std::string word = state().CurrentWritingText;
    const bool panel = form1->P5.visible(), key = form1->Command3.visible();
    auto& board = Canvas(form1->P2);
    // Ink is whatever does not have the board's background colour 0x404000, so strokes of another
    // colour count too.
    const int ink = board.widthPx() * board.heightPx() -
                    board.countPixels(0, 0, board.widthPx(), board.heightPx(), 0x404000);
    open();
    ASSERT_TRUE(clickLetter("12"));
    // The comparison waits until the pop-up is gone, so it covers what closing does to the main
    // window as well as what the click does.
    app.unload(WindowId::Form2);
    headless.toolkit.settle();
    EXPECT_EQ(state().CurrentWritingText, word);
    EXPECT_EQ(form1->P5.visible(), panel);
    EXPECT_EQ(form1->Command3.visible(), key);
    EXPECT_GT(ink, 0);
    EXPECT_EQ(board.widthPx() * board.heightPx() -
                  board.countPixels(0, 0, board.widthPx(), board.heightPx(), 0x404000),
              ink);
  }
}

// The text of letter 26 has three bytes (heh, fatha, tatweel) but gives the pen only two
// characters. The fatha's code, 182, again comes last.
TEST_F(Form2Test, LetterTwentySixIsWrittenWithoutShaping) {
  open();
  clickLetter("26");
  auto& pen = letters().pen();
  ASSERT_EQ(pen.characterCount(), 2);
  EXPECT_EQ(pen.characterCode(1), 160);
  EXPECT_EQ(pen.characterCode(2), 182);
}

// 29 starts with a positive number, so the click is handled as a letter: the movie changes and the
// navigation is cancelled. AlphabetLetterText(29) is "", however, and writing the empty text
// leaves just the background.
TEST_F(Form2Test, ANumberWithoutALetterClearsTheCanvas) {
  writeProgramFile("Data/29.Dll", "movie");
  open();
  clickLetter("12");
  EXPECT_TRUE(clickLetter("29"));
  EXPECT_EQ(letters().SF1.movie(), "C:\\Velora\\Data\\29.Dll");
  EXPECT_EQ(form1->Label9.caption(), "");  // only the main browser's links name Label9
  auto& canvas = Canvas(letters().P2);
  EXPECT_EQ(canvas.countPixels(0, 0, canvas.widthPx(), canvas.heightPx(), 0x404000),
            canvas.widthPx() * canvas.heightPx());
}

TEST_F(Form2Test, OtherLinksNavigateInsideThePopup) {
  open();
  // LeadingNumber gives 0 for each of these: "da.htm" and "x12" start with a letter, "-3" with a
  // sign, and "0" is zero itself. They therefore go to the check for course documents and leave
  // the movie alone.
  for (const char* name : {"da.htm", "0", "x12", "-3"}) {
    EXPECT_FALSE(clickLetter(name)) << name;
    EXPECT_EQ(letters().SF1.movie(), "C:\\Velora\\Data\\1.Dll") << name;
  }
  // ... as local documents of the program folder or the cache; anywhere else
  // they are cancelled.
  for (const char* target : {"http://127.0.0.1:9/da.htm", "mailto:a@example.com", "Z:\\etc\\da.htm",
                             "C:\\Velora\\..\\da.htm"}) {
    // The last target begins with the program folder's path and leaves it through "..", so
    // comparing the start of the path would not be enough to tell it from a local document.
    EXPECT_TRUE(EngineOf(letters().WB1)->follow(target)) << target;
    EXPECT_EQ(letters().SF1.movie(), "C:\\Velora\\Data\\1.Dll") << target;
  }
}

TEST_F(Form2Test, TheCloseButtonAndLosingTheFocusCloseIt) {
  open();
  letters().Commd1.Click();
  EXPECT_FALSE(app.isLoaded(WindowId::Form2));
  headless.toolkit.settle();
  open();
  letters().focusChanged(true);
  letters().focusChanged(false);
  // No letter click is running here, so Form_Deactivate unloads the window.
  EXPECT_FALSE(app.isLoaded(WindowId::Form2));
  headless.toolkit.settle();
  open();
  // A key other than Escape is not consumed and leaves the window open.
  EXPECT_FALSE(letters().KeyPreview(platform::kKeyEnter, 0));
  EXPECT_TRUE(app.isLoaded(WindowId::Form2));
  EXPECT_TRUE(letters().KeyPreview(platform::kKeyEscape, 0));  // as the close button
  EXPECT_FALSE(app.isLoaded(WindowId::Form2));
}

TEST_F(Form2Test, MediaPopupsOfALetterDoNotCloseIt) {
  writeMedia("12", true, true, true);
  open();
  letters().show();  // it has the focus; the translation pop-up takes it
  // The focus is lost inside ShowLinkMedia, while handlingLetter_ is true, so Form_Deactivate does
  // nothing. Without that flag the pop-up would unload in the middle of its own click.
  clickLetter("12");
  EXPECT_TRUE(app.isLoaded(WindowId::Form5));
  EXPECT_TRUE(app.isLoaded(WindowId::Form2));
}

TEST_F(Form2Test, ItsTicksHoldTheMainPen) {
  // 102 is the isolated seen, the first character of letter 12. Its stroke file gives the pop-up's
  // pen something to draw, which keeps its timer running.
  writeProgramFile("Write/BGF/102", writing::StrokeFileBytes({{30, 20}, {40, 40}, {50, 60}}));
  form1->Tmr2.setOn(true);
  open();
  clickLetter("12");
  ASSERT_TRUE(letters().Tmr2.isEnabled());
  // A tick of the pop-up's pen calls the function made by MainPenStopper, which turns the main
  // window's timer off.
  headless.toolkit.advance(1);
  EXPECT_FALSE(form1->Tmr2.isEnabled());
}

TEST_F(Form2Test, TheTraceButtonTracesTheLetterJustWritten) {
  // Written before open(), because Load() reads the button's caption.
  writeProgramFile("Data/Eng.inf", "[Trace]\r\nButton=Trace it\r\n");
  open();
  EXPECT_EQ(letters().cmdTrace.caption(), "Trace it");
  EXPECT_FALSE(letters().cmdTrace.enabled());  // no letter yet
  EXPECT_TRUE(clickLetter("12"));
  ASSERT_TRUE(letters().cmdTrace.enabled());
  letters().cmdTrace.Click();
  EXPECT_FALSE(app.isLoaded(WindowId::Form2));  // the pop-up closes first
  // The click only posts the opening of the tracing window; settle() runs it, after the pop-up has
  // been unloaded.
  headless.toolkit.settle();
  auto* tracing = static_cast<frmTrace*>(app.loaded(WindowId::frmTrace));
  ASSERT_TRUE(tracing);
  EXPECT_TRUE(tracing->visible());
  // The posted task carries its own copy of the letter, so the text outlives the pop-up that wrote
  // it.
  EXPECT_EQ(tracing->text(), writing::AlphabetLetterText(12));
}

}  // namespace
}  // namespace velora
