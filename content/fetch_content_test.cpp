/*
 * Drives FetchContentFile over the copy, download and pack routes, with drives C: and D: inside a
 * temporary folder and HTTP servers on the loopback address. A test picks its route with a Use...
 * method, which fills in the session state and then calls PrepareContentPaths, so the content root
 * must be set before that call. The outcome shows in the returned path, in the files and in what
 * host_ recorded: captions, failures, reasons and progress. session_ lasts for a whole test, so a
 * 404 for media affects later fetches until it is replaced.
 */
#include <gtest/gtest.h>

#include "content/content_store.h"
#include "content/pack.h"
#include "platform/headless/loopback_http_server.h"
#include "testing/content_store_fixture.h"

namespace velora::content {
namespace {

using namespace std::chrono_literals;
using platform::headless::LoopbackHttpServer;
using testing::HostText;

// The captions of one fetch whose name was accepted: set, then cleared, after a success as after a
// failure.
const std::vector<std::string> kOneFetchStatuses = {"Downloading...", ""};

// The stall time lies below the total time, so a silent server is reported as stalled after 1 s
// and not as timed out after 5 s. The cap of 64 KiB holds for the copy route as well and keeps the
// files of its tests small.
platform::HttpOptions TestTimeouts() {
  platform::HttpOptions options;
  options.connectTimeout = 2s;
  options.totalTimeout = 5s;
  options.stallTimeout = 1s;
  options.maxBodyBytes = 64 << 10;
  return options;
}

class FetchTest : public testing::ContentStoreFixture {
 protected:
  // The Data folder is where the packs are looked for. AppFolder keeps its final backslash because
  // the pack route adds "Data\" right after it.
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
  // Names on this route are URLs: ContentImagesPath and its like begin with the server's base
  // address, and the "/" separator keeps FetchContentFile from turning them to backslashes.
  void UseDownloadRoute(const std::string& base) {
    state_.RealModeFlag = true;
    state_.ContentRoot = base + "/course";
    state_.ContentSeparator = "/";
    state_.RemoteContent = true;
    PrepareContentPaths(state_, files_);
  }
  // The names begin with the program folder here, but the files are cached below c:\~temp\t~101.
  void UsePackRoute() {
    state_.RealModeFlag = false;
    state_.ContentRoot = "C:\\app";
    state_.ContentSeparator = "\\";
    state_.RemoteContent = false;
    PrepareContentPaths(state_, files_);
  }

  std::string Fetch(const std::string& name) { return FetchContentFile(store_, name); }
  // relative is a path on the host such as "c/app/Images/a.jpg", not a Windows path.
  std::string Cached(const std::string& relative) { return HostText(temp_.path() / relative); }
};

TEST_F(FetchTest, NamesWithRelativeStepsOrAFinalSeparatorAreRejected) {
  UseCopyRoute();
  state_.DownloadBusy = false;
  // "\.hidden" has no parent step but is refused too, as a part that begins with a dot. The last
  // name fails for its "/." and not for a final separator.
  for (std::string name :
       {"D:\\course/m1/../x.s", "D:\\course\\.hidden", "D:\\course\\Images/",
        "D:\\course\\Images\\", "D:\\course\\..\\x", "D:\\course/Images/a.jpg/."}) {
    EXPECT_EQ(Fetch(name), "") << name;
  }
  // The names are refused before the caption is set and before a route is chosen.
  EXPECT_TRUE(host_.statuses.empty());
  EXPECT_FALSE(state_.DownloadBusy);
}

TEST_F(FetchTest, CachePathsMirrorTheContentTree) {
  // Keeps the routes from running, so that the mapping alone is tested and the http names need no
  // server.
  state_.NoDownloadFlag = true;
  // Each row gives the cache path that name must get below the program folder. Doubled separators
  // fold into one, and a backslash inside a URL name still parts folder and file. "http:" is
  // shorter than its root, so nothing is left after the root and the cache root comes back.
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
  // The course holds A.jpg while the name asks for a.jpg: letter case does not matter in finding
  // the source.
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
  // A read-only cached copy must not stop the update: Copy sets its attributes to normal before it
  // replaces the file.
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
  // The source exists this time, so its absence from the cache is the work of the flag.
  state_.NoDownloadFlag = true;
  temp_.write("d/course/Images/b.jpg", "b");
  Fetch("D:\\course\\Images\\b.jpg");
  EXPECT_FALSE(files_.exists("C:\\app\\Images\\b.jpg"));
  EXPECT_FALSE(state_.DownloadBusy);
  EXPECT_EQ(host_.statuses.back(), "");
}

TEST_F(FetchTest, DownloadRouteRequestsTheNameAndStoresGoodReplies) {
  LoopbackHttpServer server;
  UseDownloadRoute(server.base());
  // The delay of 100 ms makes the client wait, so that events run while DownloadBusy is set.
  server.serve("/course/Images/a.jpg", LoopbackHttpServer::Reply{200, "jpeg bytes", "", 100ms});
  bool busyWhileWaiting = false;
  // Keeps a true once seen, since events may run several times during one fetch.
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
  // Leads to a plain request: the first fetch ran without the flag, so no validators were kept
  // from it.
  state_.AlwaysUpdateFlag = true;
  Fetch(state_.ContentImagesPath + "/a.jpg");
  EXPECT_EQ(Cached("c/app/Images/a.jpg"), "new jpeg");
}

TEST_F(FetchTest, DownloadRouteKeepsBadRepliesOutOfTheCache) {
  LoopbackHttpServer server;
  UseDownloadRoute(server.base());
  // Without the flag the old sound would be a cache hit, and the cases would pass without asking
  // the server.
  state_.AlwaysUpdateFlag = true;
  // The first three replies have status 200 and are refused for their size alone. The last two
  // fail by their status, though their sizes would be accepted.
  struct Case {
    std::string name;
    LoopbackHttpServer::Reply reply;
  } cases[] = {
      {"3,243 bytes", {200, std::string(3243, 'e'), "", {}}},
      {"1 byte", {200, "x", "", {}}},
      {"0 bytes", {200, "", "", {}}},
      {"not found page", {404, "<html>Not Found</html>", "", {}}},
      {"server error page", {500, std::string(5000, 'e'), "", {}}},
  };
  // Each case is a run of its own: a 404 for a sound is not asked again in a run.
  for (const Case& c : cases) {
    session_ = content::ContentSession{};
    temp_.write("c/app/Sounds/s.wav", "old sound");
    server.serve("/course/Sounds/s.wav", c.reply);
    Fetch(state_.ContentSoundsPath + "/s.wav");
    EXPECT_EQ(Cached("c/app/Sounds/s.wav"), "old sound") << c.name;
  }
  session_ = content::ContentSession{};
  // One byte more than the refused 3243: the same name now replaces the old sound, so the refusal
  // rests on the exact size.
  server.serve("/course/Sounds/s.wav", std::string(3244, 's'));
  Fetch(state_.ContentSoundsPath + "/s.wav");
  EXPECT_EQ(Cached("c/app/Sounds/s.wav"), std::string(3244, 's'));
}

TEST_F(FetchTest, AnUnreachableServerIsASilentFailure) {
  state_.AppFolder = "C:\\app\\";
  // Nothing is expected to listen on port 1, so the connection fails. The caller gets the usual
  // path with no file behind it.
  UseDownloadRoute("http://127.0.0.1:1");
  EXPECT_EQ(Fetch(state_.ContentImagesPath + "/a.jpg"), "C:\\app\\Images\\a.jpg");
  EXPECT_FALSE(files_.exists("C:\\app\\Images\\a.jpg"));
  EXPECT_FALSE(state_.DownloadBusy);
  EXPECT_EQ(host_.statuses, kOneFetchStatuses);
}

TEST_F(FetchTest, PackRouteExtractsFromTheSelectedPack) {
  UsePackRoute();
  // The folder picks the pack and, for sounds, the file name does as well: pictures come from I,
  // du1_10a.wav from S3 and the page of m1 from M.
  temp_.write("c/app/Data/I", BuildPack({{"a.jpg", "picture"}}, 5, true));
  temp_.write("c/app/Data/S3", BuildPack({{"du1_10a.wav", "sound"}}, 5, true));
  temp_.write("c/app/Data/M", BuildPack({{"p1.s", "page"}}, 5, true));
  // A.JPG finds the entry a.jpg, but the cached file keeps the spelling asked for.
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

TEST_F(FetchTest, ContentNamesThatLeaveTheContentRootAreRefusedOnEveryRoute) {
  // Files stand where such names could lead, beside the course on D: and at the root of C:, so
  // that a name let through would have something to fetch.
  temp_.write("d/secret", "outside");
  temp_.write("c/secret", "outside");
  // The names with a part beginning with a dot already fail the test for relative steps.
  // "c:secret" and the name with a tab pass that test and are refused by JoinInside.
  const std::string relatives[] = {"\\Exp\\..\\..\\secret", "/Images/../../secret",
                                   "\\Exp\\c:secret", "\\Exp\\..secret", "\\Sounds\\x\tsecret"};
  for (int route = 0; route < 3; ++route) {
    if (route == 0) UseCopyRoute();
    if (route == 1) UseDownloadRoute("http://127.0.0.1:1");
    if (route == 2) UsePackRoute();
    for (const std::string& relative : relatives) {
      EXPECT_EQ(Fetch(state_.ContentRoot + relative), "") << route << relative;
    }
  }
  // A refusal is no failed retrieval: no caption appears and the host is told nothing.
  EXPECT_TRUE(host_.statuses.empty());
  EXPECT_TRUE(host_.failures.empty());
  EXPECT_FALSE(std::filesystem::exists(temp_.path() / "c/app/secret"));
}

TEST_F(FetchTest, ARedirectToAnotherHostIsNotCached) {
  // Both servers run on the loopback address, yet a redirect from one to the other counts as
  // leaving the host.
  LoopbackHttpServer server, other;
  other.serve("/private", "a service of the learner's machine");
  server.serve("/course/Images/a.jpg",
               LoopbackHttpServer::Reply{302, "", other.base() + "/private", {}});
  // A redirect within the host is followed, and the reply is cached under the name asked for,
  // b.jpg.
  server.serve("/course/Images/b.jpg",
               LoopbackHttpServer::Reply{302, "", "/course/Images/c.jpg", {}});
  server.serve("/course/Images/c.jpg", "picture c");
  UseDownloadRoute(server.base());
  Fetch(state_.ContentImagesPath + "/a.jpg");
  EXPECT_FALSE(files_.exists("C:\\app\\Images\\a.jpg"));
  // The other server must not even see a request; dropping its reply afterwards would not be
  // enough.
  EXPECT_TRUE(other.requests().empty());
  ASSERT_EQ(host_.failures.size(), 1u);
  EXPECT_NE(host_.failures[0].find("redirect to another host refused"), std::string::npos);
  Fetch(state_.ContentImagesPath + "/b.jpg");
  EXPECT_EQ(Cached("c/app/Images/b.jpg"), "picture c");
}

TEST_F(FetchTest, AStalledServerReleasesTheLearnerWithinTheStallTime) {
  LoopbackHttpServer server;
  // The server holds its reply for 30 s, longer than the client's limits allow.
  server.serve("/course/Images/a.jpg", LoopbackHttpServer::Reply{200, "never", "", 30s});
  UseDownloadRoute(server.base());
  const auto start = std::chrono::steady_clock::now();
  Fetch(state_.ContentImagesPath + "/a.jpg");
  // Less than the total limit of 5 s, so a pass shows that the stall limit of 1 s ended the wait.
  // The 3 s between leave room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
  EXPECT_FALSE(state_.DownloadBusy);
  EXPECT_FALSE(files_.exists("C:\\app\\Images\\a.jpg"));
  ASSERT_EQ(host_.failures.size(), 1u);
  EXPECT_EQ(host_.failures[0],
            "download route: " + state_.ContentImagesPath + "/a.jpg: no data for 1 s");
}

TEST_F(FetchTest, TheCopyRouteRefusesFilesAboveTheCap) {
  UseCopyRoute();
  // 65537 bytes, one above the cap; full.wav has exactly 65536 and must still be copied.
  temp_.write("d/course/Sounds/big.wav", std::string((64 << 10) + 1, 'b'));
  temp_.write("d/course/Sounds/full.wav", std::string(64 << 10, 'f'));
  Fetch("D:\\course\\Sounds\\big.wav");
  EXPECT_FALSE(files_.exists("C:\\app\\Sounds\\big.wav"));
  EXPECT_EQ(
      host_.failures,
      std::vector<std::string>{"copy route: D:\\course\\Sounds\\big.wav: larger than 65536 bytes"});
  Fetch("D:\\course\\Sounds\\full.wav");
  EXPECT_EQ(Cached("c/app/Sounds/full.wav").size(), 64u << 10);
}

TEST_F(FetchTest, ANameOfAnyValidLengthIsCached) {
  UseCopyRoute();
  // 255 bytes is the usual limit of a file name on the host. The ".jpg" takes four of them, which
  // leaves 251 letters. The copy replaces its target atomically, and a temporary name made by
  // lengthening this one would no longer fit.
  for (size_t length : {248u, 255u}) {
    const std::string name(length - 4, 'k');
    temp_.write("d/course/Images/" + name + ".jpg", "long name");
    EXPECT_EQ(Fetch(state_.ContentImagesPath + "\\" + name + ".jpg"),
              "C:\\app\\Images\\" + name + ".jpg");
    EXPECT_EQ(Cached("c/app/Images/" + name + ".jpg"), "long name") << length;
  }
  EXPECT_TRUE(host_.failures.empty());
}

TEST_F(FetchTest, FailedRetrievalsSayWhy) {
  UseCopyRoute();
  Fetch("D:\\course\\Images\\missing.jpg");
  // No pack was written in this test, so the failure names the missing pack and not the missing
  // entry.
  UsePackRoute();
  Fetch("C:\\app\\Images\\a.jpg");
  LoopbackHttpServer server;
  UseDownloadRoute(server.base());
  Fetch(state_.ContentImagesPath + "/gone.jpg");
  EXPECT_EQ(host_.failures,
            (std::vector<std::string>{
                "copy route: D:\\course\\Images\\missing.jpg: no such file",
                "pack route: C:\\app\\Data\\I: a.jpg: no such pack",
                "download route: " + server.base() + "/course/Images/gone.jpg: HTTP status 404"}));
}

TEST_F(FetchTest, AMediaName404IsNotAskedAgainInTheRunButAPageIs) {
  LoopbackHttpServer server;
  UseDownloadRoute(server.base());
  // Two rounds of four fetches give five requests: three media and the page in the first round,
  // the page alone in the second.
  for (int time = 0; time < 2; ++time) {
    for (const std::string& folder :
         {state_.ContentImagesPath, state_.ContentSoundsPath, state_.ContentExpPath})
      Fetch(folder + "/none");
    Fetch(state_.ContentRoot + "/m1/none.s");
  }
  EXPECT_EQ(server.requests(), (std::vector<std::string>{
                                   "/course/Images/none", "/course/Sounds/none", "/course/Exp/none",
                                   "/course/m1/none.s", "/course/m1/none.s"}));
  ASSERT_EQ(host_.failures.size(), 8u);  // still a failure each time, for whoever asks
  // Failures 0 to 3 belong to the first round, so this is the first picture asked for again.
  EXPECT_EQ(host_.failures[4], "download route: " + state_.ContentImagesPath +
                                   "/none: HTTP status 404, answered before in this run");
}

TEST_F(FetchTest, FailuresCarryTheirKindAndDownloadsTheirProgress) {
  LoopbackHttpServer server;
  // 1,000 bytes at once, the rest 200 ms later.
  server.serve("/course/Images/a.jpg",
               LoopbackHttpServer::Reply{200, std::string(5000, 'a'), "", 200ms},
               LoopbackHttpServer::Stream{1000, false});
  // The server has the page, but the cache has no folder m2 and the fetch makes none. The download
  // succeeds and the write fails, which gives FolderNotWritable.
  server.serve("/course/m2/p.s", "a page of a folder the cache lacks");
  UseDownloadRoute(server.base());
  Fetch(state_.ContentImagesPath + "/a.jpg");
  Fetch(state_.ContentImagesPath + "/none.jpg");
  Fetch(state_.ContentRoot + "/m2/p.s");
  // Two reasons for three fetches, since a.jpg succeeded: the 404 of none.jpg, then the page that
  // could not be stored.
  EXPECT_EQ(host_.reasons,
            (std::vector<platform::FailureReason>{platform::FailureReason::HttpStatus,
                                                  platform::FailureReason::FolderNotWritable}));
  // Shown part way, with the announced length.
  bool partWay = false;
  for (const auto& [file, received, total] : host_.progress) {
    if (file != "a.jpg") continue;
    EXPECT_EQ(total, 5000u);
    // A single report strictly between 0 and 5000 is enough, because how many bytes come at a time
    // is not fixed.
    partWay = partWay || (received > 0 && received < 5000);
  }
  EXPECT_TRUE(partWay);
}

}  // namespace
}  // namespace velora::content
