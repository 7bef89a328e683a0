// The play command's own outcomes: script errors, comments, interrupted runs
// and canvases saved as PNG.
#include "tools/play/play_script.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/canvas.h"
#include "platform/headless/headless_canvas.h"
#include "platform/headless/headless_toolkit.h"
#include "platform/window.h"
#include "testing/temp_folder.h"
#include "tools/play/play_canvas.h"

namespace velora::tools {
namespace {

namespace fs = std::filesystem;

// Result of one scripted run: the status returned by RunPlayScript and whatever it wrote to each
// stream.
struct PlayRun {
  int status;
  std::string out, err;
};

PlayRun Play(const testing::TempFolder& temp, const std::string& script) {
  const fs::path file = temp.write("script.play", script);
  std::ostringstream out, err;
  const int status = RunPlayScript(file.string(), out, err);
  return {status, out.str(), err.str()};
}

TEST(PlayScript, ABadEscapeIsAScriptError) {
  testing::TempFolder temp;
  // Each word breaks the two-digit rule differently: no hex digits, one digit before the closing
  // quote, nothing after the x, and a sign. The sign matters because a general number parser would
  // accept "-1".
  for (const char* word : {"\"\\xZZ\"", "\"\\x4\"", "\"a\\x\"", "\"\\x-1\""}) {
    const PlayRun run = Play(temp, std::string("temp\necho ok\necho ") + word + "\n");
    EXPECT_EQ(run.status, 2) << word;
    EXPECT_EQ(run.out, "ok\n") << word;
    EXPECT_NE(run.err.find(":3: bad escape \\x"), std::string::npos) << word << ": " << run.err;
  }
  // Hex 41 is "A" and 6a is "j"; the escaped quotes become part of the word.
  const PlayRun good = Play(temp, "temp\necho \"\\x41\\x6a \\\"q\\\"\"\n");
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.out, "Aj \"q\"\n");
}

TEST(PlayScript, CommentsAreSkippedUnread) {
  testing::TempFolder temp;
  // The odd quotes and the bad escape would each be script errors if these lines were split into
  // words. The first comment also stands before the line naming the program folder.
  const PlayRun run = Play(temp,
                           "# the folder \"follows\n"
                           "temp\n"
                           "  # an odd \" quote, after blanks\n"
                           "\t# \"\\xZZ\n"
                           "echo done\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "done\n");
}

TEST(PlayScript, AProgramFolderThatDoesNotExistIsAScriptError) {
  testing::TempFolder temp;
  const PlayRun run = Play(temp, "no-such-folder\necho never\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // A mistyped folder name must not leave a new folder behind.
  EXPECT_FALSE(fs::exists(temp.path() / "no-such-folder"));
}

// The folders a run made below tmp (the run's TMPDIR).
std::vector<fs::path> RunFolders(const fs::path& tmp) {
  std::vector<fs::path> found;
  // With an error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(tmp, error)) found.push_back(entry.path());
  return found;
}

TEST(PlayScript, AnInterruptedRunRemovesItsFolders) {
  for (int signal : {SIGTERM, SIGINT}) {
    testing::TempFolder temp;
    const fs::path tmp = temp.folder("tmp");
    const fs::path fifo = temp.path() / "wait.fifo";
    // Opening a FIFO for reading blocks until a writer appears, and none does here, so the child
    // is held at a known point.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The include blocks on the FIFO after both folders are made and filled.
    const fs::path script = temp.write("script.play",
                                       "temp\nfile Data/x.txt\nhello\nend\n"
                                       "drive C: file ~temp/y.txt\nthere\nend\n"
                                       "include wait.fifo\n");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Set after the fork, so the test process keeps its own TMPDIR.
      setenv("TMPDIR", tmp.c_str(), 1);
      std::ostringstream out, err;
      // _exit leaves without running the exit handlers inherited from the test process.
      _exit(RunPlayScript(script.string(), out, err));
    }
    bool filled = false;
    // Polls for up to about ten seconds (1000 times 10 ms) until both files exist, one in each
    // folder.
    for (int i = 0; i < 1000 && !filled; ++i) {
      int files = 0;
      for (const fs::path& folder : RunFolders(tmp))
        files += fs::exists(folder / "Data/x.txt") + fs::exists(folder / "~temp/y.txt");
      filled = files == 2;
      if (!filled) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(filled) << signal;
    // SIGKILL ends a child that never got ready, so that waitpid cannot hang.
    kill(child, filled ? signal : SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child must die of the signal itself; cleaning up and then exiting normally would fail
    // here.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
    EXPECT_TRUE(RunFolders(tmp).empty()) << signal;
  }
}

// A window with one picture box, on the headless toolkit.
class BoxWindow : public platform::Window {
 public:
  explicit BoxWindow(platform::Toolkit& toolkit)
      : Window(toolkit, "BoxWindow"), box(add<platform::PictureBox>("P1")) {
    setScaleMode(platform::ScaleMode::Pixels);
  }
  platform::PictureBox& box;
};

// Reads four bytes, highest first: 00 00 01 02 gives 258. The cast keeps bytes from 80 up from
// being sign-extended into the value.
uint32_t BigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

TEST(PlayCanvas, APngHoldsTheBoxPixelsAsRgb) {
  platform::headless::HeadlessToolkit toolkit;
  toolkit.setCanvasFactory([] { return std::make_unique<platform::headless::HeadlessCanvas>(); });
  BoxWindow window(toolkit);
  window.box.move(0, 0, 3, 2);
  window.box.setBackColour(0x0000FF);  // red (blue-green-red)
  window.box.Cls();
  window.box.Line(2, 1, 2, 1, 0xFF8000);  // one pixel at 2,1: red 00, green 80, blue FF
  testing::TempFolder temp;
  const fs::path file = temp.path() / "box.png";
  ASSERT_TRUE(SaveCanvasPng(window.box, file));

  std::ifstream in(file, std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
  // A chunk is length, type, data and checksum, so the first type is at 12 and the IHDR data at
  // 16: width, height, then bit depth 8 and colour type 2 (RGB).
  ASSERT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndian(png, 16), 3u);
  EXPECT_EQ(BigEndian(png, 20), 2u);
  EXPECT_EQ(png.substr(24, 5), std::string("\x08\x02\x00\x00\x00", 5));
  const size_t idat = png.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  const uint32_t length = BigEndian(png, idat - 4);
  // Two rows of one filter byte and three RGB pixels take 2 * (1 + 9) = 20 bytes, so 64 is ample.
  std::string raw(64, '\0');
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                       reinterpret_cast<const Bytef*>(png.data() + idat + 4), length),
            Z_OK);
  raw.resize(rawSize);
  const std::string red("\xFF\x00\x00", 3);
  // Each row starts with filter byte 0, meaning its pixels are stored unchanged.
  EXPECT_EQ(raw, std::string(1, '\0') + red + red + red + std::string(1, '\0') + red + red +
                     std::string("\x00\x80\xFF", 3));
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
  // CanvasRows gives colours as blue-green-red and joins equal neighbours, so three red pixels
  // read 0000FF*3.
  EXPECT_EQ(CanvasRows(window.box, 0, 0, 3, 2),
            (std::vector<std::string>{"0: 0000FF*3", "1: 0000FF*2 FF8000"}));
}

}  // namespace
}  // namespace velora::tools
