// A course served from a school's own web server: a real nginx on loopback
// over HTTP and HTTPS (testing/nginx_server.h), learners on the headless
// platform with the real HTTP client.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>

#include "content/container.h"
#include "content/content_store.h"
#include "navigation/lesson_index.h"
#include "navigation/main_window.h"
#include "testing/content_store_fixture.h"
#include "testing/nginx_server.h"
#include "testing/test_program.h"

namespace velora {
namespace {

using namespace std::chrono_literals;
using testing::NginxServer;

const std::string kIndexPage = "<html><body>index <img src=\"Images/logo.jpg\"></body></html>";
// The name B.jpg differs in case from the server's b.jpg, so a learner gets this picture only if
// the request goes out in the server's spelling.
const std::string kLessonPage =
    "<html><body><img src=\"a.jpg\"> <img src=\"B.jpg\"> <a href=\"alif\">alif</a></body></html>";
// Sounds halve (or better) under gzip; this one is all pattern.
std::string CompressibleSound() {
  std::string sound;
  // Each pass adds 12 or 13 bytes and 50 passes add 640, so the loop ends at 20012 bytes, a little
  // over twice the compressed limit the first test checks.
  for (int i = 0; sound.size() < 20000; ++i) sound += "RIFF-sound-" + std::to_string(i % 50);
  return sound;
}
std::string PictureBytes(char seed) {
  std::string bytes(3000, seed);
  // The product and remainder come before the sum: byte 0 is the seed, byte 1 the seed plus 138,
  // byte 2 the seed plus 25, and the pattern repeats after 251 bytes. Different seeds therefore
  // differ from the first byte on, and a mixed-up picture is noticed.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(seed + i * 7919 % 251);
  return bytes;
}

// The course's content tree, at /course of the server.
struct Course {
  testing::TempFolder www;
  Course() {
    // Pages are stored packed, as the program unpacks them after the download; pictures and sounds
    // are stored as plain bytes.
    www.write("course/m1/Engindex.s", content::MakeContainer(kIndexPage));
    www.write("course/m1/p1.s", content::MakeContainer(kLessonPage));
    www.write("course/Images/logo.jpg", PictureBytes('l'));
    www.write("course/Images/a.jpg", PictureBytes('a'));
    www.write("course/Images/b.jpg", PictureBytes('b'));  // the page names it B.jpg
    www.write("course/Sounds/alif.wav", CompressibleSound());
    // Five pictures of 3000 bytes and 1384 more make 16384, the total that the slow download test
    // expects in each progress line.
    www.write("course/Sounds/slow.wav", PictureBytes('s') + PictureBytes('t') + PictureBytes('u') +
                                            PictureBytes('v') + PictureBytes('w') +
                                            std::string(1384, 'x'));
  }
};

// One course and one server serve the whole suite, so the server's log grows from test to test.
// Tests that read it have to filter by port or address, or start a server of their own.
class SchoolServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The course comes first because the server is given its folder; the teardown goes the other
    // way round, so the folder outlasts the server.
    course_ = new Course;
    server_ = new NginxServer(course_->www.path());
  }
  static void TearDownTestSuite() {
    delete server_;
    delete course_;
  }
  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so a server that did not start is reported
    // here with its own errors.
    ASSERT_TRUE(server_->running()) << "nginx did not start: " << server_->errors();
  }

  static platform::HttpOptions Trusting(bool testAuthority = true) {
    platform::HttpOptions options;
    options.connectTimeout = 3s;
    options.totalTimeout = 20s;
    options.stallTimeout = 5s;
    // Without this file the client does not know the issuer of the test certificates, which is how
    // one failure case gets an untrusted certificate from the ordinary HTTPS address.
    if (testAuthority) options.caFile = server_->caFile();
    return options;
  }

  // A learner's program folder whose content root is the server at base.
  VeloraApp& Learner(testing::TestProgram& program, const std::string& base,
                     platform::HttpOptions options, bool alwaysUpdate = false) {
    // The client is replaced before makeApp, so the program runs with these options from its
    // start.
    program.headless.http = platform::HttpClient(std::move(options));
    // The list names the page as .htm while the server holds p1.s: PackedPageName cuts the last
    // three characters of "/m1/p1.htm" and adds "s".
    program.write("Data/L1/1.inf", "/m1/p1.htm 2\r\n");
    VeloraApp& app = program.makeApp();
    SessionState& state = app.state;
    state.AppFolder = program.folder + "\\";
    state.CourseLevel = 1;
    state.RealModeFlag = true;
    state.ContentRoot = base + "/course";
    state.ContentSeparator = "/";
    state.RemoteContent = true;
    state.AlwaysUpdateFlag = alwaysUpdate;
    state.LanguageFolder = "Eng";
    // Comes after the fields above are set, since the paths are prepared from this state;
    // FirstStart then reads ContentSoundsPath from it.
    content::PrepareContentPaths(state, program.headless.files);
    return app;
  }

  // The index, the first lesson's first page and a word's sound.
  static void FirstStart(VeloraApp& app) {
    // Loading this window already fetches the index; the failure test below relies on that and
    // does nothing more.
    Form3& index = app.window<Form3>();
    index.ReadLessonList("ls1");
    // The list's first page has index 1, not 0, and the index has to be set before the page is
    // opened.
    app.state.CurrentLesson = 1;
    app.window<Form1>().OpenLessonPage();
    content::ContentStore store = app.window<Form1>().contentStore();
    content::FetchContentFile(store, app.state.ContentSoundsPath + "/alif.wav");
  }

  static std::string Cached(testing::TestProgram& program, const std::string& relative) {
    return program.headless.files.readAll(program.folder + "\\" + relative).value_or("<none>");
  }

  static std::string Port(const std::string& base) { return base.substr(base.rfind(':') + 1); }

  static Course* course_;
  static NginxServer* server_;
};

Course* SchoolServerTest::course_ = nullptr;
NginxServer* SchoolServerTest::server_ = nullptr;

// Each pass has a fresh program folder, so the second scheme cannot profit from files the first
// one cached.
TEST_F(SchoolServerTest, AFirstStartOverHttpOrHttpsTakesOneConnectionAndCompressedReplies) {
  for (const std::string& base : {server_->http(), server_->https()}) {
    testing::TestProgram program;
    VeloraApp& app = Learner(program, base, Trusting());
    FirstStart(app);
    // The page again: its files are cached, and the media its reset looks up
    // ("1.1.1"), answered 404 before, are not asked again.
    app.window<Form1>().OpenLessonPage();
    EXPECT_EQ(Cached(program, "m1\\p1.s"), content::MakeContainer(kLessonPage)) << base;
    EXPECT_EQ(Cached(program, "Images\\logo.jpg"), PictureBytes('l')) << base;
    EXPECT_EQ(Cached(program, "Images\\B.jpg"), PictureBytes('b')) << base;
    EXPECT_EQ(Cached(program, "Sounds\\alif.wav"), CompressibleSound()) << base;

    std::set<std::string> connections;
    int replies = 0;
    for (const NginxServer::Reply& reply : server_->log()) {
      // The log also holds replies from the other scheme and from other tests; the port tells them
      // apart.
      if (std::to_string(reply.port) != Port(base)) continue;
      ++replies;
      connections.insert(reply.connection);
      EXPECT_EQ(reply.protocol, base.starts_with("https") ? "HTTP/2.0" : "HTTP/1.1") << reply.uri;
    }
    // The index and its picture, three 404s for the reset's media, the page
    // and its two pictures, the sound.
    EXPECT_EQ(replies, 9) << base;
    EXPECT_EQ(connections.size(), 1u) << base;
    // Both schemes log this address, so the last entry is the one of the current pass. Its body
    // size is that of the compressed reply, against 20012 bytes unpacked.
    const auto sound = server_->log("/course/Sounds/alif.wav");
    ASSERT_FALSE(sound.empty());
    EXPECT_EQ(sound.back().encoding, "gzip");
    EXPECT_LT(sound.back().bodyBytes, 10000);
    // The three 404 replies are an ordinary outcome and must leave no diagnostic line.
    EXPECT_TRUE(program.headless.toolkit.diagnostics().empty()) << base;
  }
}

TEST_F(SchoolServerTest, AFailedIndexShowsWhichFileAndWhyInsteadOfABlankPage) {
  // The reason is looked up in the page's HTML, which is why its apostrophe is written escaped;
  // curlWords is looked up in the diagnostic line, which is plain text.
  struct Case {
    std::string base;
    bool testAuthority;
    std::string proxy;   // http_proxy, as a learner's session may set it
    std::string reason;  // the learner's words
    std::string curlWords;
  } cases[] = {
      {server_->wrongName(), true, "", "the certificate is for another host name", "subject name"},
      {server_->selfSigned(), true, "", "the server&#39;s certificate is not trusted",
       "self-signed"},
      {server_->https(), false, "", "the server&#39;s certificate is not trusted", "issuer"},
      {"http://127.0.0.1:1", true, "", "no answer from the server", "Failed to connect"},
      {server_->http(), true, "http://127.0.0.1:1", "the proxy failed", "port 1 "},
  };
  for (const Case& c : cases) {
    // Set before the client is made and taken away after the fetch, so the proxy applies to this
    // case and does not leak into the next.
    if (!c.proxy.empty()) ::setenv("http_proxy", c.proxy.c_str(), 1);
    testing::TestProgram program;
    VeloraApp& app = Learner(program, c.base, Trusting(c.testAuthority));
    app.window<Form3>();
    ::unsetenv("http_proxy");
    // The failure page stands in the working file, where the index would otherwise have been
    // unpacked.
    const std::string page = Cached(program, "m1\\c.htm");
    const std::string index = c.base + "/course/m1/Engindex.s";
    EXPECT_NE(page.find("This page could not be fetched"), std::string::npos) << c.base;
    EXPECT_NE(page.find(c.reason), std::string::npos) << c.base << "\n" << page;
    EXPECT_NE(page.find(index), std::string::npos) << c.base;
    const auto& lines = program.headless.toolkit.diagnostics();
    // Exactly one line per failed fetch; it has to be an assertion, as lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << c.base;
    EXPECT_TRUE(lines[0].starts_with("download route: " + index + ": ")) << lines[0];
    EXPECT_NE(lines[0].find(c.curlWords), std::string::npos) << lines[0];
    // The page must quote the same diagnostic line. Its first 40 characters are compared: 16 for
    // "download route: " and 24 of the address.
    EXPECT_NE(page.find(lines[0].substr(0, 40)), std::string::npos) << c.base;
  }
}

TEST_F(SchoolServerTest, ASlowDownloadShowsWhatItFetchesAndHowFar) {
  testing::TestProgram program;
  VeloraApp& app = Learner(program, server_->http(), Trusting());
  content::ContentStore store = app.window<Form1>().contentStore();
  content::FetchContentFile(store, app.state.ContentSoundsPath + "/slow.wav");
  EXPECT_EQ(Cached(program, "Sounds\\slow.wav").size(), 16384u);
  const auto& lines = program.headless.toolkit.progressLines();
  // Two progress texts and the closing empty line are the least that can show movement; this also
  // guarantees that the range below, which leaves out the last line, is valid.
  ASSERT_GE(lines.size(), 3u);
  std::vector<std::string> shown(lines.begin(), lines.end() - 1);
  EXPECT_EQ(lines.back(), "");                                              // taken away at the end
  EXPECT_GE(std::set<std::string>(shown.begin(), shown.end()).size(), 2u);  // it moved on
  for (const std::string& line : shown) {
    EXPECT_TRUE(line.starts_with("Fetching slow.wav: ")) << line;
    EXPECT_TRUE(line.ends_with(" of 16384 bytes")) << line;
  }
}

// Uses its own folder and server, because it changes a file and needs a log that starts empty.
TEST_F(SchoolServerTest, WithAlwaysUpdateTheSecondStartRevalidatesEveryFile) {
  testing::TempFolder www;
  www.write("course/m1/Engindex.s", content::MakeContainer(kIndexPage));
  www.write("course/m1/p1.s", content::MakeContainer(kLessonPage));
  for (const char* picture : {"logo.jpg", "a.jpg", "b.jpg"})
    www.write(std::string("course/Images/") + picture, PictureBytes(picture[0]));
  www.write("course/Sounds/alif.wav", CompressibleSound());
  NginxServer server(www.path());
  ASSERT_TRUE(server.running()) << server.errors();
  testing::TestProgram program;
  FirstStart(Learner(program, server.http(), Trusting(), true));
  // Ends the first run but keeps the program folder, so the second start finds the cached files
  // and has something to revalidate.
  program.app.reset();
  // The picture a.jpg changes on the server before the second start.
  const auto changed = www.write("course/Images/a.jpg", PictureBytes('z'));
  // The new picture has the same 3000 bytes as the old one, so its time alone marks the change.
  // HTTP dates count whole seconds, and ten seconds ahead cannot fall into the same one.
  std::filesystem::last_write_time(changed, std::filesystem::file_time_type::clock::now() + 10s);
  FirstStart(Learner(program, server.http(), Trusting(), true));

  for (const char* uri : {"/course/m1/Engindex.s", "/course/m1/p1.s", "/course/Images/logo.jpg",
                          "/course/Images/b.jpg", "/course/Sounds/alif.wav"}) {
    std::vector<int> statuses;
    for (const NginxServer::Reply& reply : server.log(uri, 2)) statuses.push_back(reply.status);
    // The first start gets the file in full; the second asks again and is told that it has not
    // changed.
    EXPECT_EQ(statuses, (std::vector<int>{200, 304})) << uri;
  }
  std::vector<int> changedStatuses;
  for (const NginxServer::Reply& reply : server.log("/course/Images/a.jpg", 2))
    changedStatuses.push_back(reply.status);
  EXPECT_EQ(changedStatuses, (std::vector<int>{200, 200}));
  // The changed picture must replace the cached one, while the files answered with 304, which
  // carries no body, must keep their bytes.
  EXPECT_EQ(Cached(program, "Images\\a.jpg"), PictureBytes('z'));
  EXPECT_EQ(Cached(program, "Images\\B.jpg"), PictureBytes('b'));
  EXPECT_EQ(Cached(program, "Sounds\\alif.wav"), CompressibleSound());
}

TEST_F(SchoolServerTest, AHundredLearnersAtOnceAllGetEveryFile) {
  constexpr int kLearners = 100;
  const std::vector<std::pair<std::string, std::string>> files = {
      {"/m1/Engindex.s", content::MakeContainer(kIndexPage)},
      {"/m1/p1.s", content::MakeContainer(kLessonPage)},
      {"/Images/a.jpg", PictureBytes('a')},
      {"/Images/b.jpg", PictureBytes('b')},
      {"/Sounds/alif.wav", CompressibleSound()},
  };
  // Each thread counts in its own element, which needs no lock; vector<bool> would not allow this,
  // as its elements share bytes.
  std::vector<int> complete(kLearners, 0);
  std::vector<std::thread> learners;
  for (int learner = 0; learner < kLearners; ++learner) {
    // The number is captured by value because the loop goes on changing it. The rest is captured
    // by reference, which holds because all threads are joined before these locals end.
    learners.emplace_back([&, learner] {
      // Each learner has its own folder, file layer, client, session and state, so the threads
      // meet at the server and not in a shared cache.
      testing::TempFolder temp;
      temp.folder("c/app");
      platform::FileSystem fileLayer = testing::TestFileSystem(temp);
      platform::HttpClient http(Trusting());
      testing::RecordingContentHost host;
      content::ContentSession session;
      SessionState state;
      state.AppFolder = "C:\\app\\";
      state.RealModeFlag = true;
      state.ContentRoot = server_->https() + "/course";
      state.ContentSeparator = "/";
      state.RemoteContent = true;
      content::PrepareContentPaths(state, fileLayer);
      content::ContentStore store{state, fileLayer, http, host, session};
      for (const auto& [name, bytes] : files) {
        const std::string cached = content::FetchContentFile(store, state.ContentRoot + name);
        // A file that could not be read compares unequal to any bytes, so a failed download leaves
        // this learner's count below 5.
        if (fileLayer.readAll(cached) == bytes) ++complete[learner];
      }
    });
  }
  for (std::thread& learner : learners) learner.join();
  EXPECT_EQ(std::count(complete.begin(), complete.end(), static_cast<int>(files.size())),
            kLearners);
}

}  // namespace
}  // namespace velora
