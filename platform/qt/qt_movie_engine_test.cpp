/*
 * Puts a movie player in a real shown window, gives it movie files and checks what comes back: the
 * ready state, the commands its page raises, and what page scripts answer. The ready state is set
 * inside setMovie, from the file alone, so it can be checked at once; page load, scripts and
 * commands arrive through the event loop and have to be waited for. Commands gather in one list
 * that the tests compare. HTML movies are tested on the base fixture, SWF movies on a derived one
 * that adds the SWF player's folder.
 */
#include "platform/qt/qt_movie_engine.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QWebEngineView>
#include <fstream>
#include <iterator>

#include "platform/headless/loopback_http_server.h"
#include "platform/movie_player.h"
#include "platform/qt/qt_toolkit.h"
#include "testing/qt_testing.h"
#include "testing/temp_folder.h"

namespace velora::platform::qt {
namespace {

using testing::RunScript;
using testing::WaitUntil;

// A movie that records what the player asks of it.
constexpr char kMovie[] =
    "<!DOCTYPE html><html><head><title>movie</title><script>"
    "window.calls = [];"
    "window.movie = {"
    "  play: function () { calls.push('play'); },"
    "  loop: function (on) { calls.push('loop:' + on); },"
    "  gotoFrame: function (n) { calls.push('gotoFrame:' + n); }"
    "};"
    "</script></head><body><button id=\"open\" onclick=\"fscommand('open', 'now')\">open</button>"
    "</body></html>";

// The members are declared in the order they need each other: the file system is built on the
// temporary folder, the toolkit on the file system, the window on the toolkit, and the player
// inside the window.
class MovieEngineTest : public ::testing::Test {
 protected:
  MovieEngineTest() {
    temp.folder("Data");
    toolkit.setProgramFolder(testing::WindowsPath(files, temp.path()));
    player.move(0, 0, 300, 200);
    // Command and arguments are joined by a bar, so fscommand('open', 'now') is kept as
    // "open|now", and a command without arguments ends in the bar, as "t|".
    player.FSCommand = [this](const std::string& command, const std::string& args) {
      commands.push_back(command + "|" + args);
    };
    // The engine loads a movie only while its player is on screen. With the window shown here,
    // setMovie starts the load itself, and the view exists when it returns.
    window.show();
  }

  std::string movieFile(const std::string& name, const std::string& bytes) {
    return testing::WindowsPath(files, temp.write(name, bytes));
  }
  // Call this only after setMovie was given a movie that can load: the engine makes the view on
  // its first load, and the pointer is not checked here.
  QWebEnginePage& page() { return *QtToolkit::webViewOf(player)->page(); }
  // The title is what tells the movie from a blank page, which can be complete too. Until the
  // document is complete the script yields false, which reads as "false" and not "movie", so a
  // movie awaited with this needs that very title.
  bool loaded() {
    return RunScript(page(), "document.readyState === 'complete' && document.title").toString() ==
           "movie";
  }

  velora::testing::TempFolder temp;
  FileSystem files = velora::testing::TestFileSystem(temp);
  QtToolkit toolkit{files, TimerPace::Exact};
  testing::TestWindow window{toolkit};
  MoviePlayer& player = window.make<MoviePlayer>("Flash1");
  std::vector<std::string> commands;
};

// The files share one extension, so the content decides. The flash.Dll case gives its length, 7,
// because a plain literal would end at the first zero byte; it stops inside the header, which
// takes 8 bytes. No SWF player is installed in this fixture either.
TEST_F(MovieEngineTest, ReadyStateSaysWhetherTheFileIsAMovie) {
  const struct {
    const char* name;
    std::string bytes;
    int state;
  } cases[] = {
      {"Data/fpage.Dll", kMovie, kMovieLoaded},
      {"Data/bom.Dll", "\xEF\xBB\xBF  <html><body></body></html>", kMovieLoaded},
      {"Data/flash.Dll", std::string("FWS\x06\x00\x00\x00", 7), kMovieNotLoaded},
      {"Data/empty.Dll", "", kMovieNotLoaded},
  };
  for (const auto& c : cases) {
    player.setMovie(movieFile(c.name, c.bytes));
    EXPECT_EQ(player.readyState(), c.state) << c.name;
  }
  // A path with no file behind it ends as the same state as a file of the wrong kind; nothing is
  // thrown.
  player.setMovie(testing::WindowsPath(files, temp.path() / "Data/missing.Dll"));
  EXPECT_EQ(player.readyState(), kMovieNotLoaded);
}

// Every copy holds the same good movie, so only the place it is reached by can change the state.
// The refused paths cover a plain path outside Data, one that climbs out with "..", a linked file
// and a linked folder.
TEST_F(MovieEngineTest, MoviesComeFromTheProgramsDataFolderOnly) {
  movieFile("Data/fpage.Dll", kMovie);
  movieFile("Data/Cards/card.Dll", kMovie);
  movieFile("elsewhere/x.Dll", kMovie);
  std::filesystem::create_symlink(temp.path() / "elsewhere/x.Dll", temp.path() / "Data/link.Dll");
  std::filesystem::create_directory_symlink(temp.path() / "elsewhere", temp.path() / "Data/out");
  const std::string program = testing::WindowsPath(files, temp.path());
  const struct {
    std::string path;
    int state;
  } cases[] = {
      {program + "\\Data\\fpage.Dll", kMovieLoaded},
      {program + "\\data\\FPAGE.dll", kMovieLoaded},  // names found as Windows finds them
      {program + "\\Data\\Cards\\card.Dll", kMovieLoaded},
      {program + "\\elsewhere\\x.Dll", kMovieNotLoaded},
      {program + "\\Data\\..\\elsewhere\\x.Dll", kMovieNotLoaded},
      {program + "\\Data\\link.Dll", kMovieNotLoaded},  // a symlink out of Data
      {program + "\\Data\\out\\x.Dll", kMovieNotLoaded},
  };
  for (const auto& c : cases) {
    player.setMovie(c.path);
    EXPECT_EQ(player.readyState(), c.state) << c.path;
  }
}

TEST_F(MovieEngineTest, CallsMadeBeforeTheMovieLoadedReachItInOrder) {
  player.setMovie(movieFile("Data/fpage.Dll", kMovie));
  // These three calls are made before the event loop runs again, so the page cannot have finished
  // loading and the engine queues them. They have to follow setMovie, as a load empties that
  // queue.
  player.setLoop(false);
  player.play();
  player.gotoFrame(0);
  ASSERT_TRUE(WaitUntil([&] { return loaded(); }));
  // The document can be complete before the engine has run its queued scripts, so the number of
  // recorded calls is awaited separately.
  ASSERT_TRUE(WaitUntil([&] { return RunScript(page(), "calls.length").toInt() == 3; }));
  EXPECT_EQ(RunScript(page(), "calls.join(',')").toString(), "loop:false,play,gotoFrame:0");
  // By now the page is ready, so this call skips the queue and goes straight to the page as the
  // fourth.
  player.play();
  ASSERT_TRUE(WaitUntil([&] { return RunScript(page(), "calls.length").toInt() == 4; }));
}

TEST_F(MovieEngineTest, FscommandRaisesTheCommandEvent) {
  player.setMovie(movieFile("Data/fpage.Dll", kMovie));
  ASSERT_TRUE(WaitUntil([&] { return loaded(); }));
  // The plain console line comes first: were it taken for a command, it would stand ahead of "t|"
  // in the list. The second command comes from the page's own button handler.
  RunScript(page(),
            "console.log('a line of its own'); fscommand('t'); "
            "document.getElementById('open').click();");
  ASSERT_TRUE(WaitUntil([&] { return commands.size() >= 2; }));
  EXPECT_EQ(commands, (std::vector<std::string>{"t|", "open|now"}));
}

TEST_F(MovieEngineTest, AMovieStaysWhereThePlayerPutIt) {
  // The target really exists in the movie folder, so it is the engine's refusal that keeps the
  // page, not a missing file.
  movieFile("Data/other.htm", "<html><head><title>other</title></head></html>");
  player.setMovie(movieFile("Data/fpage.Dll", kMovie));
  ASSERT_TRUE(WaitUntil([&] { return loaded(); }));
  RunScript(page(), "location.href = 'other.htm'");
  // The refused navigation leaves the movie running: its script still answers.
  RunScript(page(), "fscommand('still', 'here')");
  ASSERT_TRUE(WaitUntil([&] { return !commands.empty(); }));
  EXPECT_EQ(commands[0], "still|here");
  EXPECT_EQ(RunScript(page(), "document.title").toString(), "movie");
}

// On a real click: a copy of selected text, of text set by the movie's own
// copy listener, and of a selection in a frame of its own.
TEST_F(MovieEngineTest, AMovieCannotWriteTheClipboard) {
  // A known text goes in first, so that any of the three copies getting through would show as a
  // change.
  QGuiApplication::clipboard()->setText("the learner's text");
  // The transparent block covers the whole 300 by 200 player, so a click anywhere reaches its
  // handler. The frame is made and filled in one go by the movie's script, the case in which the
  // engine may not have run the guard in it yet.
  player.setMovie(movieFile("Data/fpage.Dll", R"(<!DOCTYPE html><html><head><title>movie</title>
    </head><body style="margin:0"><textarea id="t">selected</textarea>
    <div id="go" style="position:fixed;left:0;top:0;width:300px;height:200px"></div><script>
    document.addEventListener('copy', function (e) {
      e.clipboardData.setData('text/plain', 'set by the movie'); e.preventDefault();
    }, true);
    var f = document.createElement('iframe');
    document.body.appendChild(f);
    f.contentDocument.body.innerHTML = '<textarea>framed</textarea>';
    document.getElementById('go').addEventListener('mousedown', function () {
      var t = document.getElementById('t');
      t.focus(); t.select(); var a = document.execCommand('copy');
      var framed = f.contentDocument.querySelector('textarea');
      framed.focus(); framed.select(); var b = f.contentDocument.execCommand('copy');
      fscommand('tried', String(a) + String(b));
    });
    </script></body></html>)"));
  ASSERT_TRUE(WaitUntil([&] { return loaded(); }));
  testing::ClickMovieStage(*QtToolkit::webViewOf(player), {300, 200}, {150, 100});
  ASSERT_TRUE(WaitUntil([&] { return !commands.empty(); }));
  // The command shows that the handler ran to its end; without it an unchanged clipboard would
  // prove nothing. What the two copy calls returned is left open, so only the name is compared.
  EXPECT_EQ(commands[0].substr(0, 6), "tried|");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "the learner's text");
}

TEST_F(MovieEngineTest, OnlyAPressOnTheMovieMakesACommandTheLearners) {
  // Replaces the fixture's handler. Asking for the press also uses it up, so it is asked exactly
  // once for each command.
  player.FSCommand = [this](const std::string& command, const std::string&) {
    commands.push_back(command + (player.takeLearnerPress() ? " pressed" : " alone"));
  };
  player.setMovie(movieFile("Data/fpage.Dll", kMovie));
  ASSERT_TRUE(WaitUntil([&] { return loaded(); }));
  RunScript(page(), "fscommand('help')");
  ASSERT_TRUE(WaitUntil([&] { return commands.size() == 1; }));
  // The button's centre is measured in the page, as its place depends on the font and the style in
  // use.
  const QVariantList centre = RunScript(page(),
                                        "var r = document.getElementById('open')"
                                        ".getBoundingClientRect(); [r.x + r.width / 2, r.y + "
                                        "r.height / 2]")
                                  .toList();
  ASSERT_EQ(centre.size(), 2);
  testing::ClickMovieStage(*QtToolkit::webViewOf(player), {300, 200},
                           {centre[0].toDouble(), centre[1].toDouble()});
  ASSERT_TRUE(WaitUntil([&] { return commands.size() == 2; }));
  // The click came before this command too, but the "open" command has already taken it, so this
  // one counts as the movie's own.
  RunScript(page(), "fscommand('help')");
  ASSERT_TRUE(WaitUntil([&] { return commands.size() == 3; }));
  EXPECT_EQ(commands, (std::vector<std::string>{"help alone", "open pressed", "help alone"}));
}

TEST_F(MovieEngineTest, MenuAndBackgroundColour) {
  // Both settings are made before there is a view or a page; the engine keeps them and applies
  // them when setMovie creates both.
  player.setMenu(false);
  player.setBackgroundColour(12635595);
  player.setMovie(movieFile("Data/fpage.Dll", kMovie));
  QWidget* view = QtToolkit::webViewOf(player);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->contextMenuPolicy(), Qt::NoContextMenu);
  // The colour number holds red in its lowest byte: 12635595 is 0xC0CDCB, so red is 0xCB, green
  // 0xCD and blue 0xC0.
  EXPECT_EQ(page().backgroundColor(), QColor(0xCB, 0xCD, 0xC0));
}

// SWF movies in the real SWF player, with the test movies of
// testdata/make_swf_movies.py.
std::string TestMovie(const std::string& name) {
  return velora::testing::HostText(std::filesystem::path(VELORA_SWF_MOVIES) / name);
}

// The stage of the test movies, in pixels.
constexpr int kStageWidth = 400;
constexpr int kStageHeight = 100;

// Each test gets its own copy of the SWF player, so a test may rewrite or delete the player's
// files without touching the source folder or another test. The copy lies inside Data because the
// host page is served under the same confinement as the movies.
class SwfMovieTest : public MovieEngineTest {
 protected:
  SwfMovieTest() {
    // Where the program folder holds it: Data\Ruffle beside the movies.
    const std::filesystem::path ruffle = temp.path() / "Data" / "Ruffle";
    std::filesystem::create_directories(ruffle.parent_path());
    std::filesystem::copy(VELORA_SWF_PLAYER, ruffle, std::filesystem::copy_options::recursive);
    player.move(0, 0, kStageWidth, kStageHeight);
  }

  // Writes a test movie into Data, under another name when one is given: movie("title.Dll",
  // "fpage.Dll") saves the bytes of title.Dll as Data/fpage.Dll.
  std::string movie(const std::string& name, const std::string& as = "") {
    return movieFile("Data/" + (as.empty() ? name : as), TestMovie(name));
  }
  bool playing() { return RunScript(page(), testing::kSwfMoviePlaying).toBool(); }
  // Matches command and arguments together and exactly: "open|" is found only when open came with
  // empty arguments.
  bool sent(const std::string& command) {
    return std::find(commands.begin(), commands.end(), command) != commands.end();
  }
  // Clicks button i of n of a command movie.
  void clickButton(int i, int n) {
    // Buttons count from 0 and share the width equally; the half aims at the middle. Button 1 of 3
    // is clicked at x = 1.5 * 400 / 3 = 200, y = 50.
    testing::ClickMovieStage(*QtToolkit::webViewOf(player), {kStageWidth, kStageHeight},
                             {(i + 0.5) * kStageWidth / n, kStageHeight / 2.0});
  }
};

// The damaged files are refused while setMovie checks them, before the SWF player is involved.
TEST_F(SwfMovieTest, ReadyStateSaysWhetherTheSwfFileCanBePlayed) {
  const struct {
    const char* movie;
    int state;
  } cases[] = {
      {"title.Dll", kMovieLoaded},
      {"compressed.Dll", kMovieLoaded},
      {"corrupt.Dll", kMovieNotLoaded},
      {"truncated.Dll", kMovieNotLoaded},
  };
  for (const auto& c : cases) {
    player.setMovie(movie(c.movie));
    EXPECT_EQ(player.readyState(), c.state) << c.movie;
  }
}

// The host page compiles the player's WebAssembly build that host.html names
// in a worker of its own, and the player starts from that module without
// reading the file; without the worker, or with no such file, the player
// reads and compiles its build itself and the movie plays all the same. The
// page fetches the player's core script for that build ahead: the movie plays
// without the other one.
TEST_F(SwfMovieTest, ThePlayerStartsFromTheModuleThePageCompiledOrReadsItsOwn) {
  const std::filesystem::path ruffle = temp.path() / "Data" / "Ruffle";
  std::ifstream in(ruffle / "host.html");
  const std::string host((std::istreambuf_iterator<char>(in)), {});
  const std::string attribute = "data-module=\"";
  // When the attribute is missing, find gives npos and the sum wraps round to one less than the
  // attribute's length (12 for 13 characters), which the check below catches.
  const size_t at = host.find(attribute) + attribute.size();
  ASSERT_GT(at, attribute.size());
  const std::string named = host.substr(at, host.find('"', at) - at);
  ASSERT_TRUE(std::filesystem::exists(ruffle / named)) << named;
  const std::string namingNoFile = std::string(host).replace(at, named.size(), "missing.wasm");
  const std::string preload = "<link rel=\"preload\" href=\"";
  const size_t core = host.find(preload) + preload.size();
  ASSERT_GT(core, preload.size());
  const std::string coreScript = host.substr(core, host.find('"', core) - core);
  ASSERT_TRUE(std::filesystem::exists(ruffle / coreScript)) << coreScript;
  for (const auto& entry : std::filesystem::directory_iterator(ruffle)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("core.ruffle.") && name != coreScript) std::filesystem::remove(entry);
  }
  const struct {
    const char* name;
    std::string hostPage;
    bool withWorker;
    const char* module;
  } cases[] = {
      {"as shipped", host, true, "compiled"},
      {"no such build", namingNoFile, true, "read"},
      {"no worker", host, false, "read"},
  };
  // Numbers the file of each case, title1.Dll to title3.Dll. The page's address then tells this
  // case's movie from the last one, which might still be showing and would answer that it plays.
  int loads = 0;
  for (const auto& c : cases) {
    // The temporary stream closes at the end of this statement, so the page is fully written
    // before setMovie loads it.
    std::ofstream(ruffle / "host.html", std::ios::trunc) << c.hostPage;
    // The worker's script is not put back, so the case without it has to stay last.
    if (!c.withWorker) std::filesystem::remove(ruffle / "host_compile.js");
    const std::string file = "title" + std::to_string(++loads) + ".Dll";
    player.setMovie(movie("title.Dll", file));
    player.play();
    const QString thisMovie = QString("location.search.includes('%1') && ").arg(file.c_str());
    ASSERT_TRUE(WaitUntil([&] {
      return RunScript(page(), thisMovie + testing::kSwfMoviePlaying).toBool();
    })) << c.name;
    EXPECT_EQ(RunScript(page(), "document.documentElement.dataset.playerModule").toString(),
              c.module)
        << c.name;
  }
}

TEST_F(SwfMovieTest, WithoutItsPlayerAnSwfMovieDoesNotLoad) {
  // The movie itself is sound; the engine finds no host page in this folder and so treats the
  // movie as none.
  toolkit.setSwfPlayerFolder((temp.path() / "no-player").c_str());
  player.setMovie(movie("title.Dll"));
  EXPECT_EQ(player.readyState(), kMovieNotLoaded);
}

TEST_F(SwfMovieTest, FrameActionsSendTheirCommandsBothWaysAndTheMovieLoops) {
  player.setMovie(movie("frames.Dll", "fpage.Dll"));
  player.play();
  // Frames 1 and 3 use fscommand(), 2 and 4 getURL("FSCommand:...").
  ASSERT_TRUE(WaitUntil([&] { return commands.size() >= 5; }));
  // The fifth command is frame 1 again, which shows the loop. More may have arrived by now, so
  // only the first five are compared.
  EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 5),
            (std::vector<std::string>{"frame|1", "frame|2", "frame|3", "frame|4", "frame|1"}));
}

TEST_F(SwfMovieTest, LoopingOffStopsOnTheLastFrameAndFrameZeroPlaysItAgain) {
  for (const char* file : {"frames.Dll", "compressed.Dll"}) {
    // The movie before has come to rest on its last frame by now, so none of its commands fall
    // into the new count.
    commands.clear();
    player.setMovie(movie(file));
    player.setLoop(false);
    player.setMenu(false);
    player.play();
    // Together with play before the load, this must not show frame 1 twice: the exact list below
    // would hold an extra entry.
    player.gotoFrame(0);
    ASSERT_TRUE(WaitUntil([&] { return commands.size() >= 4; })) << file;
    QTest::qWait(1000);  // three times the movie's length
    EXPECT_EQ(commands, (std::vector<std::string>{"frame|1", "frame|2", "frame|3", "frame|4"}))
        << file;
    // The page is loaded now, so this acts at once on the stopped movie: four more commands make
    // eight, and the wait after them shows that it stops again.
    player.gotoFrame(0);
    ASSERT_TRUE(WaitUntil([&] { return commands.size() >= 8; })) << file;
    QTest::qWait(700);
    EXPECT_EQ(commands.size(), 8u) << file;
    EXPECT_EQ(commands[4], "frame|1") << file;
  }
}

TEST_F(SwfMovieTest, ButtonsSendTheirCommands) {
  player.setMovie(movie("title.Dll", "fpage.Dll"));
  player.play();
  ASSERT_TRUE(WaitUntil([&] { return playing(); }));
  QTest::qWait(200);
  clickButton(0, 3);
  ASSERT_TRUE(WaitUntil([&] { return sent("open|"); }));
  clickButton(1, 3);  // the getURL("FSCommand:...") way
  ASSERT_TRUE(WaitUntil([&] { return sent("help|"); }));
}

TEST_F(SwfMovieTest, MenuAndBackgroundColourReachThePlayer) {
  player.setBackgroundColour(12635595);
  player.setMovie(movie("card.Dll"));
  // Set after setMovie on purpose, while the colour is set before it: the engine hands over both
  // as they stand when the page has loaded, ahead of the movie's start.
  player.setMenu(false);
  player.play();
  ASSERT_TRUE(WaitUntil([&] { return playing(); }));
  const QString config = "document.querySelector('ruffle-player').ruffle().loadedConfig.";
  EXPECT_EQ(RunScript(page(), config + "backgroundColor").toString(), "#cbcdc0");
  EXPECT_EQ(RunScript(page(), config + "contextMenu").toString(), "off");
  EXPECT_EQ(QtToolkit::webViewOf(player)->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(SwfMovieTest, AMovieThePlayerCannotReadTurnsTheReadyStateTo3) {
  // An LZMA body is left to the player, which finds nothing it can read.
  std::string broken = "ZWS\x0A";
  // The explicit lengths keep the zero bytes, at which a plain literal would end.
  broken += std::string("\x40\x00\x00\x00", 4) + std::string("\x10\x00\x00\x00", 4);
  broken += std::string(21, '\x5A');
  player.setMovie(movieFile("Data/lzma.Dll", broken));
  // The engine's own check lets this file pass, so the state starts as loaded. It turns only when
  // the player's page reports its failure, which needs the event loop.
  EXPECT_EQ(player.readyState(), kMovieLoaded);
  player.play();
  EXPECT_TRUE(WaitUntil([&] { return player.readyState() == kMovieNotLoaded; }, 10000));
}

TEST_F(SwfMovieTest, AMovieReachesNoListenerAndOpensNoWindow) {
  headless::LoopbackHttpServer listener;
  listener.serve("/leak", "secret=1");
  std::string bytes = TestMovie("network.Dll");
  char port[6];
  // The port is padded to the five letters it replaces, 8080 becoming 08080, so the file keeps its
  // size and everything in it stays where it was.
  std::snprintf(port, sizeof port, "%05d",
                std::stoi(listener.base().substr(listener.base().rfind(':') + 1)));
  for (size_t at = bytes.find("PPPPP"); at != std::string::npos; at = bytes.find("PPPPP"))
    bytes.replace(at, 5, port);
  player.setMovie(movieFile("Data/net.Dll", bytes));
  player.play();
  // Its frame asks for variables from the listener, then says so.
  ASSERT_TRUE(WaitUntil([&] { return sent("sent|"); }));
  // Its button opens the listener's address in a window.
  clickButton(0, 1);
  // A request that must not come cannot be waited for, so the listener gets a fixed time in which
  // one could arrive.
  QTest::qWait(1500);
  // The message after the check is evaluated only when it fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(listener.requests().empty()) << listener.requests().front();
}

TEST_F(SwfMovieTest, AMovieReadsFilesBesideItButNoneAboveItsFolder) {
  temp.write("Data/inside.txt", "inside=fine");
  // Written to the program folder, one level above Data, out of the movie's reach.
  temp.write("secret.txt", "secret=TOPSECRET");
  player.setMovie(movie("snoop.Dll"));
  player.play();
  ASSERT_TRUE(WaitUntil([&] { return sent("inside|fine"); }));
  QTest::qWait(1000);
  // The movie reports on this file too, but with nothing in its arguments. The loop below also
  // searches every other command for the text, whatever its name.
  EXPECT_TRUE(sent("leak|"));
  for (const std::string& command : commands)
    EXPECT_EQ(command.find("TOPSECRET"), std::string::npos);
}

}  // namespace
}  // namespace velora::platform::qt
