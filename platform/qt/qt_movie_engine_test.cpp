#include "platform/qt/qt_movie_engine.h"

#include <gtest/gtest.h>

#include <QWebEngineView>

#include "testing/temp_folder.h"
#include "platform/movie_player.h"
#include "testing/qt_testing.h"
#include "platform/qt/qt_toolkit.h"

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

class MovieEngineTest : public ::testing::Test {
 protected:
  MovieEngineTest() {
    temp.folder("Data");
    toolkit.setProgramFolder(testing::WindowsPath(files, temp.path()));
    player.move(0, 0, 300, 200);
    player.FSCommand = [this](const std::string& command, const std::string& args) {
      commands.push_back(command + "|" + args);
    };
    window.show();
  }

  std::string movieFile(const std::string& name, const std::string& bytes) {
    return testing::WindowsPath(files, temp.write(name, bytes));
  }
  QWebEnginePage& page() { return *QtToolkit::webViewOf(player)->page(); }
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
  player.setMovie(testing::WindowsPath(files, temp.path() / "Data/missing.Dll"));
  EXPECT_EQ(player.readyState(), kMovieNotLoaded);
}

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
  player.setLoop(false);
  player.play();
  player.gotoFrame(0);
  ASSERT_TRUE(WaitUntil([&] { return loaded(); }));
  ASSERT_TRUE(WaitUntil([&] { return RunScript(page(), "calls.length").toInt() == 3; }));
  EXPECT_EQ(RunScript(page(), "calls.join(',')").toString(), "loop:false,play,gotoFrame:0");
  player.play();
  ASSERT_TRUE(WaitUntil([&] { return RunScript(page(), "calls.length").toInt() == 4; }));
}

TEST_F(MovieEngineTest, FscommandRaisesTheCommandEvent) {
  player.setMovie(movieFile("Data/fpage.Dll", kMovie));
  ASSERT_TRUE(WaitUntil([&] { return loaded(); }));
  RunScript(page(), "console.log('a line of its own'); fscommand('t'); "
                    "document.getElementById('open').click();");
  ASSERT_TRUE(WaitUntil([&] { return commands.size() >= 2; }));
  EXPECT_EQ(commands, (std::vector<std::string>{"t|", "open|now"}));
}

TEST_F(MovieEngineTest, AMovieStaysWhereThePlayerPutIt) {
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

TEST_F(MovieEngineTest, MenuAndBackgroundColour) {
  player.setMenu(false);
  player.setBackgroundColour(12635595);
  player.setMovie(movieFile("Data/fpage.Dll", kMovie));
  QWidget* view = QtToolkit::webViewOf(player);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_EQ(page().backgroundColor(), QColor(0xCB, 0xCD, 0xC0));
}

}  // namespace
}  // namespace velora::platform::qt
