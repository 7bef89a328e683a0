/*
 * Runs FetchPageImages against a loopback HTTP server and a temporary folder that stands for drive
 * C. Each test writes a page through its host path "c/app", passes the page's "C:\app\" path to
 * the function, then compares the requests the server saw and, where pictures are served, the
 * files left in the cache.
 */
#include <gtest/gtest.h>

#include "content/content_store.h"
#include "platform/headless/loopback_http_server.h"
#include "testing/content_store_fixture.h"

namespace velora::content {
namespace {

using platform::headless::LoopbackHttpServer;
using testing::HostText;

class PageImagesTest : public testing::ContentStoreFixture {
 protected:
  // The folder is made and the state filled in before PrepareContentPaths is handed both. The
  // content root takes its address from server_, so requests stay on this machine.
  PageImagesTest() {
    temp_.folder("c/app");
    state_.AppFolder = "C:\\app\\";
    state_.RealModeFlag = true;
    state_.ContentRoot = server_.base() + "/course";
    state_.ContentSeparator = "/";
    state_.RemoteContent = true;
    PrepareContentPaths(state_, files_);
  }

  LoopbackHttpServer server_;
};

TEST_F(PageImagesTest, EachPictureIsFetchedOnceFromTheImagesFolder) {
  server_.serve("/course/Images/alif.jpg", "alif picture");
  server_.serve("/course/Images/ba.gif", "ba picture");
  // Three spellings of alif.jpg fold into one name, and the upper-case IMG SRC matches because the
  // text is lower-cased first. The ba.gif address loses its host and folder. Single quotes do not
  // match the searched src=", and the last value has no closing quote, which ends the search.
  temp_.write("c/app/page.htm",
              "<img src=\"Images/Alif.jpg\"><IMG SRC=\"../other\\ALIF.JPG\">"
              "<img src=\"alif.jpg\"><img src=\"http://x/y/ba.gif\">"
              "<img src='single.jpg'><img src=\"unterminated.jpg");
  FetchPageImages(store_, "C:\\app\\page.htm");
  EXPECT_EQ(server_.requests(),
            (std::vector<std::string>{"/course/Images/alif.jpg", "/course/Images/ba.gif"}));
  EXPECT_EQ(*files_.readAll("C:\\app\\Images\\alif.jpg"), "alif picture");
  EXPECT_EQ(*files_.readAll("C:\\app\\Images\\ba.gif"), "ba picture");
  // Events are pumped once after each name, so two names give at least two pumps.
  EXPECT_GE(host_.pumps, 2);
}

// Content servers keep their pictures' names lower-cased, whatever case the
// pages write them in.
TEST_F(PageImagesTest, APictureIsFetchedAndCachedUnderItsLowerCasedName) {
  server_.serve("/course/Images/kitab.jpg", "kitab picture");
  temp_.write("c/app/page.htm", "<img src=\"../Images/Kitab.JPG\">");
  FetchPageImages(store_, "C:\\app\\page.htm");
  EXPECT_EQ(server_.requests(), (std::vector<std::string>{"/course/Images/kitab.jpg"}));
  EXPECT_EQ(HostText(temp_.path() / "c/app/Images/kitab.jpg"), "kitab picture");
  // Holds on a host file system that tells letter case apart, where the page's spelling would be a
  // second file.
  EXPECT_FALSE(std::filesystem::exists(temp_.path() / "c/app/Images/Kitab.JPG"));
}

TEST_F(PageImagesTest, NamesThatLeaveTheImagesFolderAreNotFetched) {
  // The leaf of "x/.." is ".." and that of "a/" is empty. The last value holds a real tab
  // character, as \t is an escape here.
  temp_.write("c/app/page.htm",
              "<img src=\"..\"><img src=\"x/..\"><img src=\"c:secret.jpg\"><img src=\"a/\">"
              "<img src=\"tab\there.jpg\">");
  FetchPageImages(store_, "C:\\app\\page.htm");
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_TRUE(host_.statuses.empty());
}

TEST_F(PageImagesTest, PagesWithoutPicturesFetchNothing) {
  // The spaces around "=" keep this text from matching. A missing page reads as empty text, and an
  // empty path returns at once.
  temp_.write("c/app/plain.htm", "<html><body>no pictures, src = \"x.jpg\"</body></html>");
  for (std::string page : {"C:\\app\\plain.htm", "C:\\app\\missing.htm", ""}) {
    FetchPageImages(store_, page);
    EXPECT_TRUE(server_.requests().empty()) << page;
    EXPECT_TRUE(host_.statuses.empty()) << page;
  }
}

}  // namespace
}  // namespace velora::content
