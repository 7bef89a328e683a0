// Page commands: WB1's navigation interception and fNameFactory.
#include <gtest/gtest.h>

#include "activities/picture_popup.h"
#include "testing/activities_rig.h"

namespace velora::activities {
namespace {

using testing::ActivitiesRig;

// Windows-1256 letters beh (C8, keyboard code 102) and teh (CA, keyboard code
// 106); alone each shapes to its isolated glyph, 68 and 74.
constexpr char kBeh[] = "\xC8";
constexpr char kTeh[] = "\xCA";

// The rig supplies the window, the session state, the pages and the media log. In these tests
// click returns true when the navigation was cancelled and false when it was let through, and
// showPage takes true for an unmarked page and false for a marked one.
class DispatcherTest : public ActivitiesRig {};

TEST_F(DispatcherTest, TheOpenersNavigationGoesThroughOnceThenLinksAreCommands) {
  showPage("<a href=\"ka1\">" + std::string(kBeh) + "</a>", true);
  // The flag is a permission for one navigation: c.htm goes through and clears it, so the click on
  // ka1 that follows is cancelled and run as a command.
  state().ProgramNavigation = true;
  EXPECT_FALSE(click("c.htm"));
  EXPECT_FALSE(state().ProgramNavigation);
  EXPECT_EQ(form1->Label9.caption(), "c.htm");
  EXPECT_TRUE(click("ka1"));
  EXPECT_EQ(form1->Label9.caption(), "ka1");
  EXPECT_EQ(state().CurrentWritingText, kBeh);
}

TEST_F(DispatcherTest, DllTargetsNavigateAndLeaveLabelAndPermissionAlone) {
  form1->Label9.setCaption("before");
  // Both values are tried because a DLL target must neither need the permission nor use it up,
  // unlike the page navigation above.
  for (bool permission : {false, true}) {
    state().ProgramNavigation = permission;
    // The spellings cover a bare name, a path with mixed case, and upper case followed by a query,
    // so a plain comparison of the last four characters would not do.
    for (const char* target : {"movie.dll", "Data\\01.Dll", "x.DLL?y"}) {
      EXPECT_FALSE(click(target)) << target;
      EXPECT_EQ(form1->Label9.caption(), "before");
      EXPECT_EQ(state().ProgramNavigation, permission);
    }
  }
}

TEST_F(DispatcherTest, NavigationsLetThroughGoOnlyToLocalDocumentsOfTheProgramOrTheCache) {
  form1->Label9.setCaption("before");
  auto follow = [this](const std::string& target) {
    return platform::headless::EngineOf(form1->WB1)->follow(target);
  };
  // These targets all carry a DLL name, so the extension alone must not let them pass: another
  // host, an unknown scheme, another drive, a path that climbs out (two steps up from C:\Velora\m1
  // lead to C:\) and a file address, cancelled even though its path lies under C:\Velora.
  for (const char* target :
       {"http://127.0.0.1:9/x.dll?d=secret", "velora-x://h/run.dll", "Z:\\etc\\x.dll",
        "C:\\Velora\\m1\\..\\..\\x.dll", "file:///C:/Velora/x.dll"}) {
    EXPECT_TRUE(follow(target)) << target;
    EXPECT_EQ(form1->Label9.caption(), "before") << target;
  }
  // The opener's own navigation alike: taken, and cancelled.
  state().ProgramNavigation = true;
  // The refused address still spends the permission, and it writes no text. The permission has to
  // be set again before the local page can pass.
  EXPECT_TRUE(follow("http://127.0.0.1:9/m1/c.htm"));
  EXPECT_FALSE(state().ProgramNavigation);
  EXPECT_EQ(state().CurrentWritingText, "");
  state().ProgramNavigation = true;
  EXPECT_FALSE(follow("C:\\Velora\\m1\\c.htm"));
}

// The click is still cancelled, so no page loads, but the label, the text, the media and the
// permission stay as they were. Using up the permission before looking at the busy flag would fail
// the last check.
TEST_F(DispatcherTest, NothingHappensWhileADownloadRuns) {
  showPage("<a href=\"ka1\">" + std::string(kBeh) + "</a>", true);
  writeMedia("ka1", false, false, true);
  form1->Label9.setCaption("before");
  state().DownloadBusy = true;
  state().ProgramNavigation = true;
  size_t calls = mediaCalls().size();
  EXPECT_TRUE(click("ka1"));
  EXPECT_EQ(form1->Label9.caption(), "before");
  EXPECT_EQ(state().CurrentWritingText, "");
  EXPECT_EQ(mediaCalls().size(), calls);
  EXPECT_TRUE(state().ProgramNavigation);
}

// The page counts as unmarked, so "+ka1" is not read as a question card: it writes its link text
// just as ka1 does.
TEST_F(DispatcherTest, UnmarkedPagesWriteTheLinkTextWhateverItsSigns) {
  showPage("<a href=\"ka1\">" + std::string(kBeh) + "</a><a href=\"+ka1\">" + kTeh +
               "</a><a href=\"_ka1\">x</a>",
           true);
  writeMedia("ka1", false, false, true);
  click("ka1");
  EXPECT_EQ(state().CurrentWritingText, kBeh);
  EXPECT_EQ(form1->Label2.caption(), "\x44");  // the isolated beh
  EXPECT_EQ(state().CurrentSoundFile, SoundPath("ka1"));
  click("+ka1");
  EXPECT_EQ(state().CurrentWritingText, kTeh);
  EXPECT_EQ(form1->Label2.caption(), "\x4A");
  EXPECT_FALSE(form1->P5.visible() && form1->Command3.visible());
  // Emptied first because an earlier click left the same path here; otherwise the check after _ka1
  // would hold even if that click did nothing.
  state().CurrentSoundFile = "";
  click("_ka1");  // media only
  EXPECT_EQ(state().CurrentWritingText, kTeh);
  EXPECT_EQ(state().CurrentSoundFile, SoundPath("ka1"));
}

TEST_F(DispatcherTest, NavigationTargetsWithoutSeparatorsGiveAnEmptyName) {
  showPage("<a href=\"ka1\">" + std::string(kBeh) + "</a>", true);
  state().CurrentWritingText = "old";
  EXPECT_TRUE(platform::headless::EngineOf(form1->WB1)->follow("about:blank"));
  // about:blank has no slash or backslash to cut a name after, so the name is empty and matches no
  // link.
  EXPECT_EQ(form1->Label9.caption(), "");
  EXPECT_EQ(state().CurrentWritingText, "");  // entry 0: the empty text
  EXPECT_EQ(form1->Label2.caption(), "");
}

// One row per sign prefix on a marked page, read against the state that
// RowDecidesPanelLayoutCardAndMedia sets first: panel hidden, layout 1, tag "0", pen running.
struct SignCase {
  const char* prefix;
  bool panelShown;
  int panelWidth;  // after SetFramePic(1) laid the panel out 405 wide
  int panelLeft;   // 376 there; the wide layout's 5
  bool keyShown;
  const char* tag;  // "0": untouched
  bool media;
  // True where both Tmr2 and WritingActive must be off afterwards; in the table this goes with a
  // shown panel.
  bool penStopped;
};

class SignCommandTest : public DispatcherTest, public ::testing::WithParamInterface<SignCase> {};

// The panel starts hidden, the tag is "0", which no row's card uses, and the pen is on, so a
// change made by the click shows up against them.
TEST_P(SignCommandTest, RowDecidesPanelLayoutCardAndMedia) {
  const SignCase& c = GetParam();
  const std::string href = std::string(c.prefix) + "x";
  showPage("<a href=\"" + href + "\" ily=\"" + kBeh + "-" + kTeh + "\">" + kTeh + "</a>", false);
  writeMedia("x", false, false, true);
  form1->SetFramePic(1);
  form1->P5.setVisible(false);
  form1->Command3.setTag("0");
  state().WritingActive = true;
  form1->Tmr2.setOn(true);
  state().CurrentWritingText = "word";
  size_t before = mediaCalls().size();

  EXPECT_TRUE(click(href));
  EXPECT_EQ(form1->P5.visible(), c.panelShown);
  EXPECT_EQ(form1->P5.width(), c.panelWidth);
  EXPECT_EQ(form1->P5.left(), c.panelLeft);
  EXPECT_EQ(form1->Command3.visible(), c.keyShown);
  EXPECT_EQ(form1->Command3.tag(), c.tag);
  auto calls = mediaCalls();
  bool played =
      std::find(calls.begin() + before, calls.end(), "open " + SoundPath("x")) != calls.end();
  EXPECT_EQ(played, c.media);
  EXPECT_EQ(!form1->Tmr2.isEnabled(), c.penStopped);
  EXPECT_EQ(!state().WritingActive, c.penStopped);
  EXPECT_EQ(state().CurrentWritingText, "word");
}

// The longest prefix wins: "++-" shows a hidden-answer card (tag 6) although "++" alone shows no
// panel. Width 779 goes with left 5, and the narrower widths keep 376. "--+" is the one row with a
// panel and no sound; its card is the movie, tag 8. "+-+" and "++" leave tag and pen alone and
// just play.
INSTANTIATE_TEST_SUITE_P(Prefixes, SignCommandTest,
                         ::testing::Values(SignCase{"+-+", false, 405, 376, false, "0", true,
                                                    false},
                                           SignCase{"--+", true, 178, 376, false, "8", false, true},
                                           SignCase{"---", true, 178, 376, true, "7", true, true},
                                           SignCase{"++-", true, 779, 5, true, "6", true, true},
                                           SignCase{"-+-", true, 405, 376, true, "3", true, true},
                                           SignCase{"+++", true, 779, 5, false, "5", true, true},
                                           SignCase{"--", true, 405, 376, true, "4", true, true},
                                           SignCase{"++", false, 405, 376, false, "0", true, false},
                                           SignCase{"-+", true, 178, 376, true, "6", true, true},
                                           SignCase{"+-", true, 779, 5, false, "5", true, true},
                                           SignCase{"-", true, 405, 376, false, "1", true, true},
                                           SignCase{"+", true, 405, 376, true, "2", true, true}),
                         [](const auto& test) {
                           // Test names may hold letters, digits and underscores but no signs, so
                           // "+-+" becomes PlusMinusPlus. The names must also differ from one
                           // another, which holds as long as no prefix is listed twice.
                           std::string name;
                           for (const char* p = test.param.prefix; *p; ++p)
                             name += *p == '+' ? "Plus" : "Minus";
                           return name;
                         });

TEST_F(DispatcherTest, WideRowsMoveThePanelToTheLeftEdge) {
  // "+--x" is a "+-" command: there is no three-character prefix "+--".
  for (const char* href : {"++-x", "+++x", "+-x", "+--x"}) {
    showPage(std::string("<a href=\"") + href + "\" ily=\"" + kBeh + "\">" + kTeh + "</a>", false);
    click(href);
    EXPECT_TRUE(form1->P5.visible()) << href;
    EXPECT_EQ(form1->P5.left(), 5) << href;
    EXPECT_EQ(form1->P5.width(), 779) << href;
  }
}

TEST_F(DispatcherTest, PlainNamesOnMarkedPagesHideThePanelAndShowMedia) {
  writeMedia("abc", false, false, true);
  showPage("<a href=\"abc\">" + std::string(kBeh) + "</a>", false);
  form1->P5.setVisible(true);
  state().CurrentWritingText = "word";
  click("abc");
  EXPECT_FALSE(form1->P5.visible());
  EXPECT_EQ(state().CurrentSoundFile, SoundPath("abc"));
  EXPECT_EQ(state().CurrentWritingText, "word");
}

TEST_F(DispatcherTest, TheFirstOfTwoLinksWithOneTargetSuppliesTheTexts) {
  showPage("<a href=\"ka1\">" + std::string(kBeh) + "</a><a href=\"ka1\">" + kTeh + "</a>", true);
  click("ka1");
  EXPECT_EQ(state().CurrentWritingText, kBeh);
}

// Ka1 differs from ka1 by case and so finds no entry; as with about:blank, the text stays empty.
TEST_F(DispatcherTest, HrefsMatchCaseSensitively) {
  showPage("<a href=\"ka1\">" + std::string(kBeh) + "</a>", true);
  click("Ka1");
  EXPECT_EQ(state().CurrentWritingText, "");
  EXPECT_EQ(form1->Label2.caption(), "");
}

TEST_F(DispatcherTest, SplitCardWithoutAClosingQuoteShowsNoCardButTheRestRuns) {
  // The element holds "ily" with an opening quote and no closing one.
  writeMedia("x", false, false, true);
  navigation::LinkList& list = form1->LinkList;
  // The list is filled by hand, from index 1 because entry 0 is the empty text used when nothing
  // matches.
  list.LinkCount = 1;
  list.Entries[1] = {"<a href=--x ily=\"open>w</a>", "--x", "w", "-"};
  state().UnmarkedPage = false;
  form1->Command3.setTag("0");
  click("--x");
  EXPECT_TRUE(form1->P5.visible());
  EXPECT_EQ(form1->P5.width(), 405);
  // A split card would have set the tag to "4"; the "0" shows that no card was begun, while the
  // panel's layout and the sound went ahead.
  EXPECT_EQ(form1->Command3.tag(), "0");
  EXPECT_EQ(state().CurrentSoundFile, SoundPath("x"));
}

TEST_F(DispatcherTest, SetFramePicLayoutZeroKeepsThePanelWhereItIs) {
  form1->SetFramePic(1);
  // Layout 0 sets no left edge for the panel, so the 376 from layout 1 stays.
  form1->SetFramePic(0);
  EXPECT_EQ(form1->P5.left(), 376);
  struct Expect {
    platform::Control* control;
    int left, top, width, height;
  };
  // The literal numbers are what layout 0 must set. An entry that reads the control itself just
  // fills its column and puts no demand on that value.
  const Expect layout0[] = {
      {&form1->P5, 376, form1->P5.top(), 178, 388},
      {&form1->P2, form1->P2.left(), 8, 153, 161},
      {&form1->Picture1, form1->Picture1.left(), 176, 169, form1->Picture1.height()},
      {&form1->Command3, 128, 144, form1->Command3.width(), form1->Command3.height()},
      {&form1->Label16, 120, form1->Label16.top(), form1->Label16.width(), form1->Label16.height()},
      {&form1->Command1, 40, 360, form1->Command1.width(), form1->Command1.height()},
      {&form1->Command2, 96, 360, form1->Command2.width(), form1->Command2.height()},
  };
  for (const auto& e : layout0) {
    EXPECT_EQ(e.control->left(), e.left) << e.control->name();
    EXPECT_EQ(e.control->top(), e.top) << e.control->name();
    EXPECT_EQ(e.control->width(), e.width) << e.control->name();
    EXPECT_EQ(e.control->height(), e.height) << e.control->name();
  }
  form1->SetFramePic(2);
  EXPECT_EQ(form1->P5.left(), 5);
  EXPECT_EQ(form1->P2.width(), 759);
  EXPECT_EQ(form1->Picture1.width(), 775);
  EXPECT_EQ(form1->Command3.left(), 730);
  EXPECT_EQ(form1->Label16.left(), 726);
  EXPECT_EQ(form1->Command1.left(), 300);
  EXPECT_EQ(form1->Command2.left(), 480);
}

// A card never covers the page numbers: where a width spans them, the panel
// ends above them with its blackboard shorter and its buttons still inside;
// elsewhere it keeps its full height.
TEST_F(DispatcherTest, ThePanelLeavesThePageNumbersVisible) {
  struct Case {
    int pageLayout, width;
    bool fullHeight;
  };
  // Page layout 2 shortens the panel at widths 1 and 2; page layout 1 leaves it full at the three
  // widths.
  const Case cases[] = {{2, 0, true}, {2, 1, false}, {2, 2, false},
                        {1, 0, true}, {1, 1, true},  {1, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("page layout " + std::to_string(c.pageLayout) + ", width " +
                 std::to_string(c.width));
    form1->ApplyPageLayout(c.pageLayout);
    form1->SetFramePic(c.width);
    const platform::Control& panel = form1->P5;
    const platform::PixelRect place = panel.place();
    if (c.fullHeight) {
      EXPECT_EQ(panel.height(), 388);
    }
    for (int i = 1; i <= Form1::kLessonBarSize; ++i) {
      EXPECT_FALSE(place.intersects(form1->lblLesson[i]->place())) << "page " << i;
    }
    const int blackboardBottom = form1->Picture1.top() + form1->Picture1.height();
    for (const platform::Control* button : {&form1->Command1, &form1->Command2}) {
      // Button positions are relative to the panel, so the panel's height is the limit and not its
      // place in the window.
      EXPECT_LE(button->top() + button->height(), panel.height()) << button->name();
      // One pixel of overlap is allowed: in layout 0 the blackboard runs from 176 for 185 pixels
      // to 361, while the buttons start at 360.
      EXPECT_GE(button->top() + 1, blackboardBottom) << button->name();
    }
    EXPECT_GE(form1->Picture1.height(), 150);
  }
}

TEST_F(DispatcherTest, ResetAfterAPageChangeClosesWhatTheLastCommandOpened) {
  writeMedia("ka1", true, true, true);
  showPage("<a href=\"ka1\">" + std::string(kBeh) + "</a><a href=\"---y\" ily=\"a\">t</a>", true);
  click("ka1");
  // Both popups must be open here, or the checks after the reset would pass without it having
  // closed them.
  ASSERT_TRUE(app.isLoaded(WindowId::Form5));
  ASSERT_TRUE(app.isLoaded(WindowId::Form6));
  form1->Command3.setVisible(true);
  form1->Command4.setVisible(true);
  form1->Flash2.setVisible(true);

  // 1.1.1 matches no link on the page, so the lookup gives the empty text and the media step finds
  // nothing to open.
  form1->fNameFactory("1.1.1");
  EXPECT_FALSE(app.isLoaded(WindowId::Form5));
  EXPECT_FALSE(app.isLoaded(WindowId::Form6));
  EXPECT_FALSE(state().TranslationPopupOpen);
  EXPECT_FALSE(state().PicturePopupOpen);
  EXPECT_EQ(state().CurrentSoundFile, "");
  EXPECT_EQ(state().CurrentWritingText, "");
  EXPECT_EQ(form1->Label2.caption(), "");
  EXPECT_FALSE(form1->Command3.visible());
  EXPECT_FALSE(form1->Command4.visible());
  EXPECT_FALSE(form1->Flash2.visible());
  EXPECT_EQ(mediaCalls().back(), "open ");  // stopped and released, nothing opened

  // On a marked page the same call hides the panel but keeps the written word, since link texts
  // are not written there.
  state().UnmarkedPage = false;
  state().CurrentWritingText = "word";
  form1->P5.setVisible(true);
  form1->fNameFactory("1.1.1");
  EXPECT_FALSE(form1->P5.visible());
  EXPECT_EQ(state().CurrentWritingText, "word");
}

// Command4 opens ka1 again, the player lets in a click on the other link before open returns, and
// the dispatcher so runs inside the replay.
TEST_F(DispatcherTest, ACommandDuringTheReplayOnlyLooksUpMedia) {
  writeMedia("ka1", false, false, true);
  writeMedia("other", false, false, true);
  showPage("<a href=\"ka1\">" + std::string(kBeh) + "</a><a href=\"other\">" + kTeh + "</a>", true);
  click("ka1");
  ASSERT_EQ(activities().media().LastSoundPath, SoundPath("ka1"));

  // A player that lets events run while it opens a file: a link click arrives then.
  struct ClickWhileOpening : platform::MediaEngine {
    void open(const std::string& file) override {
      opened.push_back(file);
      // Reacting to ka1 alone stops the recursion: the nested click opens "" and the other sound
      // through this same player.
      if (file == SoundPath("ka1")) whileOpening();
    }
    void stop() override {}
    std::vector<std::string> opened;
    std::function<void()> whileOpening;
  };
  auto engine = std::make_unique<ClickWhileOpening>();
  engine->whileOpening = [this] { click("other"); };
  // The reference is taken before the move and stays valid because moving a unique_ptr does not
  // move the object it owns.
  ClickWhileOpening& player = *engine;
  form1->mp1.setEngine(std::move(engine));
  // The reset hides Command3, so finding it still shown afterwards proves that the nested command
  // skipped the reset.
  form1->Command3.setVisible(true);

  form1->Command4.Click();
  EXPECT_FALSE(activities().media().SoundOpening);
  // The nested "other" found its sound and played it, and did nothing else.
  EXPECT_EQ(player.opened, (std::vector<std::string>{SoundPath("ka1"), "", SoundPath("other")}));
  EXPECT_EQ(state().CurrentWritingText, kBeh);
  EXPECT_TRUE(form1->Command3.visible());
  EXPECT_EQ(activities().media().LastSoundPath, SoundPath("other"));
}

}  // namespace
}  // namespace velora::activities
