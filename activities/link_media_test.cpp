// The media of a command: translation pop-up, picture pop-up and sound.
#include <gtest/gtest.h>

#include <algorithm>

#include "activities/picture_popup.h"
#include "activities/translation_popup.h"
#include "common/path_helpers.h"
#include "platform/headless/loopback_http_server.h"
#include "testing/activities_rig.h"
#include "testing/hostile_names.h"

namespace velora::activities {
namespace {

using testing::ActivitiesRig;

class LinkMediaTest : public ActivitiesRig {
 protected:
  LinkMediaTest() {
    // The label font: 9 points, so 6 pixels a byte and 15 a line in the
    // toolkit's default label metrics.
    state().UiFontName = "Arial";
    state().UiSmallFontSize = 9;
  }
  LinkMedia& media() { return activities().media(); }
  Form5& translation() { return static_cast<Form5&>(*app.loaded(WindowId::Form5)); }
  Form6& picture() { return static_cast<Form6&>(*app.loaded(WindowId::Form6)); }
};

TEST_F(LinkMediaTest, FoundMediaOpenThePopupsAndPlayTheSound) {
  writeMedia("ka1", true, true, true);
  media().ShowLinkMedia("+-+ka_1");
  ASSERT_TRUE(app.isLoaded(WindowId::Form5));
  EXPECT_TRUE(translation().visible());
  EXPECT_EQ(translation().Label1.caption(), "Meaning of ka1");
  EXPECT_TRUE(state().TranslationPopupOpen);
  ASSERT_TRUE(app.isLoaded(WindowId::Form6));
  EXPECT_TRUE(picture().visible());
  EXPECT_EQ(picture().Image1.picture(), "C:\\Velora\\Images\\ka1.jpg");  // the cache copy
  EXPECT_TRUE(state().PicturePopupOpen);
  EXPECT_TRUE(translation().topmost());
  EXPECT_TRUE(picture().topmost());
  EXPECT_EQ(mediaCalls(), (std::vector<std::string>{"stop", "open ", "open " + SoundPath("ka1")}));
  EXPECT_EQ(state().CurrentSoundFile, SoundPath("ka1"));
  EXPECT_EQ(media().LastSoundPath, SoundPath("ka1"));
}

TEST_F(LinkMediaTest, MissingMediaCloseWhatTheLastNameOpenedButKeepTheReplay) {
  writeMedia("ka1", true, true, true);
  media().ShowLinkMedia("ka1");
  media().ShowLinkMedia("none");
  EXPECT_FALSE(app.isLoaded(WindowId::Form5));
  EXPECT_FALSE(app.isLoaded(WindowId::Form6));
  EXPECT_FALSE(state().TranslationPopupOpen);
  EXPECT_FALSE(state().PicturePopupOpen);
  EXPECT_EQ(mediaCalls().back(), "open ");  // stopped and released
  EXPECT_EQ(state().CurrentSoundFile, "");
  EXPECT_EQ(media().LastSoundPath, SoundPath("ka1"));
  form1->Command4.Click();
  EXPECT_EQ(mediaCalls().back(), "open " + SoundPath("ka1"));
  EXPECT_FALSE(media().SoundOpening);
}

TEST_F(LinkMediaTest, AnEmptyExplanationNeitherOpensNorClosesTheTranslation) {
  writeContent("Exp/empty", "");
  media().ShowLinkMedia("empty");
  EXPECT_FALSE(app.isLoaded(WindowId::Form5));
  writeMedia("ka1", true, false, false);
  media().ShowLinkMedia("ka1");
  media().ShowLinkMedia("empty");
  ASSERT_TRUE(app.isLoaded(WindowId::Form5));
  EXPECT_EQ(translation().Label1.caption(), "Meaning of ka1");
  EXPECT_TRUE(state().TranslationPopupOpen);
}

TEST_F(LinkMediaTest, TranslationSitsOverTheBrowsersLowerLeftPart) {
  // WB1 is at 24,64, 561 x 465 pixels.
  writeContent("Exp/short", "Meaning");  // 7 bytes: 42 x 15 pixels
  media().ShowLinkMedia("short");
  Form5& popup = translation();
  EXPECT_EQ(popup.Label1.left(), 5);
  EXPECT_EQ(popup.Label1.top(), 5);
  EXPECT_EQ(popup.Label1.width(), 42);
  EXPECT_EQ(popup.Label1.height(), 15);
  EXPECT_FALSE(popup.Label1.wordWrap());
  EXPECT_EQ(popup.width(), (42 + 16) * 15);
  EXPECT_EQ(popup.height(), (15 + 10) * 15);  // 5 pixels above and below the text
  EXPECT_EQ(popup.top(), (64 + 465 - 15) * 15);
  EXPECT_EQ(popup.left(), (24 + 30) * 15);
  EXPECT_EQ(popup.Label1.font().name, "Arial");
  EXPECT_EQ(popup.Label1.font().size, 9);
}

TEST_F(LinkMediaTest, LongExplanationsWrapAt448Pixels) {
  // 100 bytes are 600 pixels; at 448 a line holds 74 bytes: two lines.
  writeContent("Exp/long", std::string(100, 'a'));
  media().ShowLinkMedia("long");
  Form5& popup = translation();
  EXPECT_TRUE(popup.Label1.wordWrap());
  EXPECT_EQ(popup.Label1.width(), 448);
  EXPECT_EQ(popup.Label1.height(), 30);
  EXPECT_EQ(popup.width(), 6960);
  EXPECT_EQ(popup.height(), (30 + 10) * 15);
  EXPECT_EQ(popup.top(), (64 + 465 - 30) * 15);
  // Line breaks of the file stay: the longest line decides.
  writeContent("Exp/lines", "ab\r\ncdef");
  media().ShowLinkMedia("lines");
  EXPECT_FALSE(popup.Label1.wordWrap());
  EXPECT_EQ(popup.Label1.width(), 24);
  EXPECT_EQ(popup.Label1.height(), 30);
}

// Where the page tells no link's place: the design's places.
TEST_F(LinkMediaTest, PictureCornerPlacesThePictureOnlyForItsCommand) {
  writeMedia("x", false, true, false);
  showPage("<a href=\"+-x\">t</a><a href=\"_x\">t</a>", false);
  click("+-x");
  ASSERT_TRUE(app.isLoaded(WindowId::Form6));
  EXPECT_EQ(picture().top(), 6000);
  EXPECT_EQ(picture().left(), 7500);
  picture().move(300, 450, picture().width(), picture().height());  // the learner moves it
  form1->fNameFactory("_x");  // a command of no link followed: it stays
  EXPECT_EQ(picture().left(), 300);
  EXPECT_EQ(picture().top(), 450);
  // The next link closes it: it opens again where it first appeared, in the
  // middle of the screen.
  click("_x");
  EXPECT_EQ(picture().left(), (800 - 201) * 15 / 2);
  EXPECT_EQ(picture().top(), (600 - 153) * 15 / 2);
  EXPECT_EQ(media().PictureCornerFlag, 0);
}

class PlacedPopupsTest : public LinkMediaTest {
 protected:
  PlacedPopupsTest() {
    // Nothing beside the page to keep free but what a test shows.
    for (platform::Control* control : {static_cast<platform::Control*>(&form1->F1),
                                       static_cast<platform::Control*>(&form1->Flash1),
                                       static_cast<platform::Control*>(&form1->P5)})
      control->setVisible(false);
    for (int i = 1; i <= Form1::kLessonBarSize; ++i) form1->lblLesson[i]->setVisible(false);
  }
  // The link at 100,200 of the page (WB1 is at 24,64), 40 x 20, and another
  // at 20,200.
  bool follow(const std::string& href) {
    platform::LinkPlaces places{{100, 200, 40, 20}, {{20, 200, 40, 20}}};
    return platform::headless::EngineOf(form1->WB1)->follow("C:\\Velora\\m1\\" + href, places);
  }
};

TEST_F(PlacedPopupsTest, ALinksPopUpsOpenBesideItLeavingTheLinksAndEachOtherFree) {
  // On the stage the link is at 124,264. The picture, 201 x 153 with 4 x 28
  // of frame, fits above it; the translation, 88 x 25 with its frame, would
  // cover the picture there and so goes to the link's right.
  writeMedia("x", true, true, false);
  writeContent("Exp/x", "Meaning of x");
  showPage("<a href=\"x\">t</a><a href=\"o\">o</a>", true);
  ASSERT_TRUE(follow("x"));
  EXPECT_EQ(picture().left(), 124 * 15);
  EXPECT_EQ(picture().top(), (264 - 4 - 181) * 15);
  EXPECT_EQ(translation().left(), (164 + 4) * 15);
  EXPECT_EQ(translation().top(), 264 * 15);
  // The text card's picture, which has a fixed place of its own, opens beside
  // the link too. The wide card (5,128, 779 x 388) lies all around it: where
  // no place leaves the card free, the picture covers the least of it: above
  // the link, against the stage's left edge (5 of its 205 framed pixels
  // beside the card).
  showPage("<a href=\"+-x\">t</a>", false);
  ASSERT_TRUE(follow("+-x"));
  EXPECT_EQ(form1->P5.left(), 5);
  EXPECT_EQ(picture().left(), 0);
  EXPECT_EQ(picture().top(), (264 - 4 - 181) * 15);
}

TEST_F(PlacedPopupsTest, TheNextLinkClosesThePopUpsOfTheLast) {
  writeMedia("x", true, true, false);
  writeContent("Exp/empty", "");  // a lookup of it alone keeps the translation open
  showPage("<a href=\"x\">t</a><a href=\"empty\">e</a>", true);
  follow("x");
  ASSERT_TRUE(app.isLoaded(WindowId::Form5));
  ASSERT_TRUE(app.isLoaded(WindowId::Form6));
  follow("empty");
  EXPECT_FALSE(app.isLoaded(WindowId::Form5));
  EXPECT_FALSE(app.isLoaded(WindowId::Form6));
  EXPECT_FALSE(state().TranslationPopupOpen);
  EXPECT_FALSE(state().PicturePopupOpen);
}

TEST_F(LinkMediaTest, ClosingThePicturesBoxLeavesTheFlagForTheNextLookup) {
  writeMedia("x", false, true, false);
  media().ShowLinkMedia("x");
  picture().CloseBox();
  EXPECT_FALSE(app.isLoaded(WindowId::Form6));
  EXPECT_TRUE(state().PicturePopupOpen);
  media().ShowLinkMedia("none");
  EXPECT_FALSE(state().PicturePopupOpen);
}

TEST_F(LinkMediaTest, DoubledBackslashesOfASoundPathBecomeOne) {
  state().ContentRoot = "D:\\";
  content::PrepareContentPaths(state(), headless.files);
  temp.write("d/Sounds/x.wav", "RIFF");
  media().ShowLinkMedia("x");
  EXPECT_EQ(state().CurrentSoundFile, "D:\\Sounds\\x.wav");
  EXPECT_EQ(mediaCalls().back(), "open D:\\Sounds\\x.wav");
}

TEST_F(LinkMediaTest, OnThePackRouteOnlyTheProgramsSoundsFolderCounts) {
  // Packs: the content root is the program folder; the cache is elsewhere.
  state().RealModeFlag = false;
  state().ContentRoot = "C:\\Velora";
  content::PrepareContentPaths(state(), headless.files);
  temp.write("c/~temp/t~101/Sounds/x.wav", "RIFF");  // as if extracted from a pack
  media().ShowLinkMedia("x");
  EXPECT_EQ(state().CurrentSoundFile, "");
  writeProgramFile("Sounds/x.wav", "RIFF");
  media().ShowLinkMedia("x");
  EXPECT_EQ(state().CurrentSoundFile, "C:\\Velora\\Sounds\\x.wav");
}

TEST_F(LinkMediaTest, ANetworkPathRootIsTestedLikeALocalOne) {
  // Remote but no URL: the player only gets a sound that exists, and the
  // replay button keeps the last real one.
  writeMedia("ka1", false, false, true);
  media().ShowLinkMedia("ka1");
  ASSERT_EQ(media().LastSoundPath, SoundPath("ka1"));
  state().ContentRoot = "\\\\server\\share";
  state().ContentSeparator = "/";
  state().RemoteContent = true;
  state().NoDownloadFlag = true;
  content::PrepareContentPaths(state(), headless.files);
  media().ShowLinkMedia("ka1");
  EXPECT_EQ(state().CurrentSoundFile, "");
  EXPECT_EQ(mediaCalls().back(), "open ");
  EXPECT_EQ(media().LastSoundPath, SoundPath("ka1"));
}

// On the download route the player gets the cached copy of the program's own
// fetch, never a URL of the course's: it would fetch the sound again itself.
TEST_F(LinkMediaTest, AUrlRootPlaysTheCachedCopyOfItsOwnFetch) {
  platform::headless::LoopbackHttpServer server;
  server.serve("/course/Sounds/x.wav", "RIFF x");
  state().ContentRoot = server.base() + "/course";
  state().ContentSeparator = "/";
  state().RemoteContent = true;
  content::PrepareContentPaths(state(), headless.files);
  media().ShowLinkMedia("_x");
  const std::string cached = state().CurrentSoundFile;
  ASSERT_FALSE(IsUrl(cached)) << cached;
  EXPECT_EQ(headless.files.readAll(cached).value_or(""), "RIFF x");
  EXPECT_EQ(mediaCalls().back(), "open " + cached);
  EXPECT_EQ(media().LastSoundPath, cached);
  media().Command4_Click();
  EXPECT_EQ(mediaCalls().back(), "open " + cached);
  const std::vector<std::string> requests = server.requests();
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "/course/Sounds/x.wav"), 1);

  // A sound the server does not have plays nothing.
  media().ShowLinkMedia("_y");
  EXPECT_EQ(state().CurrentSoundFile, "");
  EXPECT_EQ(mediaCalls().back(), "open ");
  for (const std::string& call : mediaCalls()) EXPECT_EQ(call.find("http"), std::string::npos);
}

TEST_F(LinkMediaTest, NamesThatLeaveTheirFolderShowAndPlayNothing) {
  // Files a name could reach outside the media folders: beside the content
  // root, at the drives' roots, in a folder below Exp.
  for (const char* folder : {"d/", "c/", "d/Course/", "c/Velora/", "d/Course/Exp/sub/"}) {
    temp.write(std::string(folder) + "secret", "outside text");
    temp.write(std::string(folder) + "secret.jpg", "outside picture");
    temp.write(std::string(folder) + "secret.wav", "outside sound");
  }
  writeMedia("ka1", true, true, true);
  for (std::string_view name : testing::kHostileNames) {
    media().ShowLinkMedia("ka1");
    media().ShowLinkMedia(std::string(name));
    EXPECT_FALSE(app.isLoaded(WindowId::Form5)) << name;
    EXPECT_FALSE(app.isLoaded(WindowId::Form6)) << name;
    EXPECT_EQ(mediaCalls().back(), "open ") << name;
    EXPECT_EQ(state().CurrentSoundFile, "") << name;
  }
  // A page link whose name holds "..\" reaches the lookups the same way.
  showPage("<a href=\"_x\">x</a>", true);
  click("x/..\\..\\secret");
  EXPECT_FALSE(app.isLoaded(WindowId::Form5));
  EXPECT_EQ(state().CurrentSoundFile, "");
  // Nothing was copied out of its folder or into another.
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "c/Velora/Exp/secret"));
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "c/Velora/Images/secret.jpg"));
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "c/Velora/Exp/sub"));
}

}  // namespace
}  // namespace velora::activities
