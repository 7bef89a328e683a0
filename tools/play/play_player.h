#pragma once
// The player of one velora-tool play run (docs/play.md). Its commands are
// spread over files by job:
//   play_script.cpp  reading the script, the set-up commands, running, helpers
//   play_events.cpp  the learner's and the program's events
//   play_output.cpp  what print, check and save show
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/control.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/loopback_http_server.h"
#include "platform/host/temporary_folder.h"
#include "platform/window.h"
#include "shell/velora_app.h"
#include "tools/interrupt_cleanup.h"

namespace velora::tools::play {

namespace fs = std::filesystem;
using platform::headless::HeadlessPlatform;

// A mistake in the script: reported with its line, exit status 2.
struct ScriptError {
  std::string message;
};

// A whole number word of the script; ScriptError for anything else.
int Number(const std::string& text);

// A temporary folder of the run, removed also when the run is interrupted.
struct RunFolder {
  explicit RunFolder(const std::string& stem) : folder(stem), guard(folder.path()) {
    if (folder.path().empty()) throw ScriptError{"cannot make a temporary folder"};
  }
  const fs::path& path() const { return folder.path(); }

  platform::TemporaryFolder folder;
  RemovedOnInterrupt guard;
};

class Player {
 public:
  Player(std::vector<std::string> lines, fs::path scriptFolder, std::ostream& out)
      : lines_(std::move(lines)), scriptFolder_(std::move(scriptFolder)), out_(out) {}

  void run();
  size_t lineNumber() const { return position_; }

 private:
  using Handler = void (Player::*)(const std::vector<std::string>&);

  // Runs the next command; false at the end of the script. Modal loops call
  // this while they wait.
  bool step();
  void execute(const std::vector<std::string>& words);

  // --- set-up -------------------------------------------------------------

  void openProgramFolder();
  // The lines up to "end" (each ending in CR LF), packed as a container when
  // asked.
  std::string hereText(bool packed);

  // The lines of a block up to its own "end"; blocks inside it keep theirs.
  std::vector<std::string> blockLines();
  void writeFile(const std::vector<std::string>& words);

  // serve [container] PATH [delay MS] ... end: the loopback server answers
  // GET PATH with the text (each line ending in CR LF), after the delay.
  void serve(const std::vector<std::string>& words);

  // bytes PATH WORD...: the words joined with nothing between them, for
  // binary files ("\x03\x19\x00").
  void writeBytes(const std::vector<std::string>& words);

  // drive C: file|container PATH ... end: a file on drive C: before start-up.
  void driveFile(const std::vector<std::string>& words);
  void removeFile(const std::vector<std::string>& words);
  void setScreen(const std::vector<std::string>& words);
  void setBrowserEvents(const std::vector<std::string>& words);
  std::unique_ptr<HeadlessPlatform> makePlatform() const;

  // Once the program has ended, start runs it again on the same folders and
  // screen; the platform's records (flags, boxes, sounds, ...) start afresh.
  void start(const std::vector<std::string>&);

  // --- events -------------------------------------------------------------

  void movieCommand(const std::vector<std::string>& words);
  void beforeNavigate(const std::vector<std::string>& words);
  void documentComplete(const std::vector<std::string>& words);
  void follow(const std::vector<std::string>& words);
  void click(const std::vector<std::string>& words);
  void hover(const std::vector<std::string>& words);
  void mouse(const std::vector<std::string>& words);

  // A press and release of button 1 at X, Y (0, 0 unless given).
  void press(const std::vector<std::string>& words);
  // stroke TARGET X,Y X,Y ...: a pointer stroke with button 1 held.
  void stroke(const std::vector<std::string>& words);
  // trace-stroke N [reversed]: the tracing window's model stroke N on its board.
  void traceStroke(const std::vector<std::string>& words);
  void key(const std::vector<std::string>& words);

  // The learner types TEXT at the end of a text box: one change per character.
  void type(const std::vector<std::string>& words);
  void focus(const std::vector<std::string>& words);
  void blur(const std::vector<std::string>& words);

  // The title bar's close box: the window's handler, else the window hides.
  void closeBox(const std::vector<std::string>& words);
  void advance(const std::vector<std::string>& words);
  void events(const std::vector<std::string>&);
  void answer(const std::vector<std::string>& words);
  void input(const std::vector<std::string>& words);
  void inputCancel(const std::vector<std::string>&);

  // audio fail open|record|play CODE: the next such command fails with CODE.
  void audio(const std::vector<std::string>& words);

  // during-open CONTROL ... end: the lines run inside the media player's next
  // opening of a file, as events a real player lets run meanwhile.
  void duringOpen(const std::vector<std::string>& words);

  // during-fetch ... end: the lines run at the first turn of events that the
  // program lets run while a retrieval is busy (DownloadBusy).
  void duringFetch(const std::vector<std::string>&);

  // Runs lines as a script of their own, here, then goes on after the block.
  void runBlock(const std::vector<std::string>& block);
  void set(const std::vector<std::string>& words);

  // --- output -------------------------------------------------------------

  void print(const std::vector<std::string>& words);
  void printWindow(const std::vector<std::string>& words);
  platform::PictureBox* pictureBox(const std::string& address);

  // print canvas CONTROL [X Y W H]: the size and digest, or the rectangle's rows.
  void printCanvas(const std::vector<std::string>& words);

  // save canvas CONTROL FILE.png (FILE relative to the script's folder).
  void save(const std::vector<std::string>& words);
  void printSound(const std::vector<std::string>&);
  void printEvents(const std::vector<std::string>&);

  // print flag NAME: the loading flag's current value.
  void printFlag(const std::vector<std::string>& words);
  void printState(const std::vector<std::string>& words);
  void printMessages(const std::vector<std::string>&);
  void printFlags(const std::vector<std::string>&);
  void printPrograms(const std::vector<std::string>&);
  void printDisplay(const std::vector<std::string>&);
  void printFile(const std::vector<std::string>& words);
  void printFolder(const std::vector<std::string>& words);

  // print ini FILE SECTION KEY: a value as ReadIniValue gives it.
  void printIni(const std::vector<std::string>& words);
  void printClock(const std::vector<std::string>&);
  // print trace: the tracing window's strokes, last check and hint.
  void printTrace(const std::vector<std::string>&);
  void printEnded(const std::vector<std::string>&);

  // check TARGET PROPERTY VALUE, or check TARGET PROPERTY shaped KEYS: the
  // caption against ShapeForFont of a keyboard-code text.
  void check(const std::vector<std::string>& words);

  // The lines of another script file (relative to this script's folder) run
  // here, as if written in their place.
  void include(const std::vector<std::string>& words);
  void echo(const std::vector<std::string>& words);

  // --- helpers ------------------------------------------------------------

  void line(const std::string& text);

  // {program} and {server} in a script word or a line of file text.
  std::string substitute(const std::string& text);

  // The loopback server, started on first use.
  platform::headless::LoopbackHttpServer& server();
  static void need(const std::vector<std::string>& words, size_t count);
  VeloraApp& started();

  bool ended() const { return app_ && platform_->toolkit.quitting(); }

  platform::Window* loadedWindow(const std::string& name);

  // "Window.Control" or "Window.Control(index)" of a loaded window.
  platform::Control* anyControl(const std::string& address);

  template <class T>
  T* control(const std::string& address, platform::ControlKind kind) {
    platform::Control* found = anyControl(address);
    if (found && found->kind() != kind) throw ScriptError{address + " is not that kind of control"};
    return static_cast<T*>(found);
  }

  std::vector<std::string> lines_;
  size_t position_ = 0;
  fs::path scriptFolder_;
  std::ostream& out_;
  std::unique_ptr<RunFolder> programTemp_;
  std::unique_ptr<RunFolder> driveC_;
  fs::path programHost_;
  std::string programWindows_;
  std::unique_ptr<platform::headless::LoopbackHttpServer> server_;
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<VeloraApp> app_;
  size_t messagesShown_ = 0, flagsShown_ = 0, programsShown_ = 0, changesShown_ = 0;
  size_t soundsShown_ = 0;
  uint64_t eventsShownUpTo_ = 0;
  std::optional<std::vector<std::string>> fetchBlock_;
};

}  // namespace velora::tools::play
