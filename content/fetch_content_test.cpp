#include <gtest/gtest.h>

#include "testing/http_server.h"
#include "content/content_store.h"
#include "testing/content_store_fixture.h"
#include "content/pack.h"

namespace velora::content {
namespace {

using namespace std::chrono_literals;
using testing::HostText;
using testing::TestHttpServer;

const std::vector<std::string> kOneFetchStatuses = {"Downloading...", ""};

platform::HttpOptions TestTimeouts() {
  platform::HttpOptions options;
  options.connectTimeout = 2s;
  options.totalTimeout = 5s;
  return options;
}

class FetchTest : public testing::ContentStoreFixture {
 protected:
  FetchTest() : ContentStoreFixture(TestTimeouts()) {
    temp_.folder("c/app/Data");
    state_.AppFolder = "C:\\app\\";
  }

  // Content in D:\course, cache in the program folder.
  void UseCopyRoute(std::string root = "D:\\course") {
    state_.RealModeFlag = true;
    state_.ContentRoot = std::move(root);
    state_.ContentSeparator = "\\";
    state_.RemoteContent = false;
    PrepareContentPaths(state_, files_);
  }
  void UseDownloadRoute(const std::string& base) {
    state_.RealModeFlag = true;
    state_.ContentRoot = base + "/course";
    state_.ContentSeparator = "/";
    state_.RemoteContent = true;
    PrepareContentPaths(state_, files_);
  }
  void UsePackRoute() {
    state_.RealModeFlag = false;
    state_.ContentRoot = "C:\\app";
    state_.ContentSeparator = "\\";
    state_.RemoteContent = false;
    PrepareContentPaths(state_, files_);
  }

  std::string Fetch(const std::string& name) { return FetchContentFile(store_, name); }
  std::string Cached(const std::string& relative) { return HostText(temp_.path() / relative); }

};

TEST_F(FetchTest, NamesWithRelativeStepsOrAFinalSeparatorAreRejected) {
  UseCopyRoute();
  state_.DownloadBusy = false;
  for (std::string name : {"D:\\course/m1/../x.s", "D:\\course\\.hidden", "D:\\course\\Images/",
                           "D:\\course\\Images\\", "D:\\course\\..\\x", "D:\\course/Images/a.jpg/."}) {
    EXPECT_EQ(Fetch(name), "") << name;
  }
  EXPECT_TRUE(host_.statuses.empty());
  EXPECT_FALSE(state_.DownloadBusy);
}

TEST_F(FetchTest, CachePathsMirrorTheContentTree) {
  state_.NoDownloadFlag = true;
  struct Case {
    std::string root, separator, name, cachePath;
  } cases[] = {
      {"D:\\", "\\", "D:\\\\Images/a.jpg", "C:\\app\\Images\\a.jpg"},
      {"D:\\course", "\\", "D:\\course/m1/p1.s", "C:\\app\\m1\\p1.s"},
      {"D:\\course", "\\", "D:\\course\\Images//b.jpg", "C:\\app\\Images\\b.jpg"},
      {"http://h/c", "/", "http://h/c/Images/a.jpg", "C:\\app\\Images\\a.jpg"},
      {"http://h/c", "/", "http://h/c/m1\\x.s", "C:\\app\\m1\\x.s"},
      {"http://h/c", "/", "http:", "C:\\app"},  // shorter than the root
  };
  for (const Case& c : cases) {
    state_.RealModeFlag = true;
    state_.ContentRoot = c.root;
    state_.ContentSeparator = c.separator;
    PrepareContentPaths(state_, files_);
    EXPECT_EQ(Fetch(c.name), c.cachePath) << c.name;
  }
  EXPECT_FALSE(files_.exists("C:\\app\\Images\\a.jpg"));
}

TEST_F(FetchTest, CopyRouteCopiesOnceAndAgainOnlyWhenAlwaysUpdating) {
  UseCopyRoute();
  temp_.write("d/course/Images/A.jpg", "picture 1");
  const std::string name = state_.ContentImagesPath + "/a.jpg";
  EXPECT_EQ(Fetch(name), "C:\\app\\Images\\a.jpg");
  EXPECT_EQ(host_.statuses, kOneFetchStatuses);
  EXPECT_FALSE(state_.DownloadBusy);
  EXPECT_EQ(Cached("c/app/Images/a.jpg"), "picture 1");

  temp_.write("d/course/Images/A.jpg", "picture 2");
  Fetch(name);
  EXPECT_EQ(Cached("c/app/Images/a.jpg"), "picture 1");  // a cache hit

  state_.AlwaysUpdateFlag = true;
  ASSERT_TRUE(files_.setAttributes("C:\\app\\Images\\a.jpg", platform::kAttributeReadOnly));
  Fetch(name);
  EXPECT_EQ(Cached("c/app/Images/a.jpg"), "picture 2");
}

TEST_F(FetchTest, CopyRouteFailuresLeaveTheCacheAlone) {
  UseCopyRoute();
  temp_.write("d/course/Other/x.txt", "x");
  EXPECT_EQ(Fetch("D:\\course\\Images\\missing.jpg"), "C:\\app\\Images\\missing.jpg");
  EXPECT_FALSE(files_.exists("C:\\app\\Images\\missing.jpg"));
  // No cache folder is made for it.
  EXPECT_EQ(Fetch("D:\\course\\Other\\x.txt"), "C:\\app\\Other\\x.txt");
  EXPECT_FALSE(files_.exists("C:\\app\\Other\\x.txt"));
  state_.NoDownloadFlag = true;
  temp_.write("d/course/Images/b.jpg", "b");
  Fetch("D:\\course\\Images\\b.jpg");
  EXPECT_FALSE(files_.exists("C:\\app\\Images\\b.jpg"));
  EXPECT_FALSE(state_.DownloadBusy);
  EXPECT_EQ(host_.statuses.back(), "");
}

TEST_F(FetchTest, DownloadRouteRequestsTheNameAndStoresGoodReplies) {
  TestHttpServer server;
  UseDownloadRoute(server.base());
  server.serve("/course/Images/a.jpg", TestHttpServer::Reply{200, "jpeg bytes", "", 100ms});
  bool busyWhileWaiting = false;
  host_.onPump = [&] { busyWhileWaiting = busyWhileWaiting || state_.DownloadBusy; };
  EXPECT_EQ(Fetch(state_.ContentImagesPath + "/a.jpg"), "C:\\app\\Images\\a.jpg");
  EXPECT_EQ(Cached("c/app/Images/a.jpg"), "jpeg bytes");
  EXPECT_EQ(server.requests(), std::vector<std::string>{"/course/Images/a.jpg"});
  EXPECT_TRUE(busyWhileWaiting);
  EXPECT_FALSE(state_.DownloadBusy);
  EXPECT_EQ(host_.statuses, kOneFetchStatuses);

  Fetch(state_.ContentImagesPath + "/a.jpg");
  EXPECT_EQ(server.requests().size(), 1u);  // a cache hit
  server.serve("/course/Images/a.jpg", "new jpeg");
  state_.AlwaysUpdateFlag = true;
  Fetch(state_.ContentImagesPath + "/a.jpg");
  EXPECT_EQ(Cached("c/app/Images/a.jpg"), "new jpeg");
}

TEST_F(FetchTest, DownloadRouteKeepsBadRepliesOutOfTheCache) {
  TestHttpServer server;
  UseDownloadRoute(server.base());
  state_.AlwaysUpdateFlag = true;
  struct Case {
    std::string name;
    TestHttpServer::Reply reply;
  } cases[] = {
      {"3,243 bytes", {200, std::string(3243, 'e'), "", {}}},
      {"1 byte", {200, "x", "", {}}},
      {"0 bytes", {200, "", "", {}}},
      {"not found page", {404, "<html>Not Found</html>", "", {}}},
      {"server error page", {500, std::string(5000, 'e'), "", {}}},
  };
  for (const Case& c : cases) {
    temp_.write("c/app/Sounds/s.wav", "old sound");
    server.serve("/course/Sounds/s.wav", c.reply);
    Fetch(state_.ContentSoundsPath + "/s.wav");
    EXPECT_EQ(Cached("c/app/Sounds/s.wav"), "old sound") << c.name;
  }
  server.serve("/course/Sounds/s.wav", std::string(3244, 's'));
  Fetch(state_.ContentSoundsPath + "/s.wav");
  EXPECT_EQ(Cached("c/app/Sounds/s.wav"), std::string(3244, 's'));
}

TEST_F(FetchTest, AnUnreachableServerIsASilentFailure) {
  state_.AppFolder = "C:\\app\\";
  UseDownloadRoute("http://127.0.0.1:1");
  EXPECT_EQ(Fetch(state_.ContentImagesPath + "/a.jpg"), "C:\\app\\Images\\a.jpg");
  EXPECT_FALSE(files_.exists("C:\\app\\Images\\a.jpg"));
  EXPECT_FALSE(state_.DownloadBusy);
  EXPECT_EQ(host_.statuses, kOneFetchStatuses);
}

TEST_F(FetchTest, PackRouteExtractsFromTheSelectedPack) {
  UsePackRoute();
  temp_.write("c/app/Data/I", BuildPack({{"a.jpg", "picture"}}, 5, true));
  temp_.write("c/app/Data/S3", BuildPack({{"du1_10a.wav", "sound"}}, 5, true));
  temp_.write("c/app/Data/M", BuildPack({{"p1.s", "page"}}, 5, true));
  struct Case {
    std::string name, cachePath, body;
  } cases[] = {
      {"C:\\app\\Images/A.JPG", "c:\\~temp\\t~101\\Images\\A.JPG", "picture"},
      {"C:\\app\\Sounds\\du1_10a.wav", "c:\\~temp\\t~101\\Sounds\\du1_10a.wav", "sound"},
      {"C:\\app/m1/p1.s", "c:\\~temp\\t~101\\m1\\p1.s", "page"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fetch(c.name), c.cachePath) << c.name;
    EXPECT_EQ(*files_.readAll(c.cachePath), c.body) << c.name;
  }
  EXPECT_EQ(Fetch("C:\\app\\Sounds\\mim.wav"), "c:\\~temp\\t~101\\Sounds\\mim.wav");  // no pack Sw
  EXPECT_FALSE(files_.exists("c:\\~temp\\t~101\\Sounds\\mim.wav"));
  Fetch("C:\\app\\Data\\x.dll");
  EXPECT_FALSE(files_.exists("c:\\~temp\\t~101\\Data\\x.dll"));
  EXPECT_FALSE(state_.DownloadBusy);
}

}  // namespace
}  // namespace velora::content
