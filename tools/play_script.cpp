#include "tools/play_script.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include <unistd.h>

#include "content/container.h"
#include "platform/browser.h"
#include "platform/canvas.h"
#include "platform/headless/headless_browser.h"
#include "platform/headless/headless_media.h"
#include "platform/headless/headless_platform.h"
#include "platform/ini_file.h"
#include "platform/media_player.h"
#include "platform/movie_player.h"
#include "platform/temporary_folder.h"
#include "programs/windows/window_factories.h"
#include "shaping/shaping.h"
#include "shell/loading_flags.h"
#include "shell/velora_app.h"
#include "testing/http_server.h"
#include "tools/interrupt_cleanup.h"
#include "tools/play_canvas.h"
#include "tools/play_event_log.h"
#include "tools/play_readout.h"
#include "tools/play_state_fields.h"
#include "tools/play_window_fields.h"

namespace velora::tools {
namespace {

namespace fs = std::filesystem;
using platform::headless::BrowserEvents;
using platform::headless::HeadlessPlatform;

struct ScriptError {
  std::string message;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A comment line ("#" after any blanks) or a blank line: skipped unread.
bool IsCommentOrBlank(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t");
  return first == std::string::npos || line[first] == '#';
}

// Splits a line into words; "..." keeps spaces, with \" and \xNN inside.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '"') {
          word += '"';
          i += 2;
        } else if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'x') {
          const int high = i + 2 < line.size() ? HexDigit(line[i + 2]) : -1;
          const int low = i + 3 < line.size() ? HexDigit(line[i + 3]) : -1;
          if (high < 0 || low < 0)
            throw ScriptError{"bad escape " + line.substr(i, std::min<size_t>(4, line.size() - i)) +
                              " (\\x takes two hexadecimal digits)"};
          word += static_cast<char>(high * 16 + low);
          i += 4;
        } else {
          word += line[i++];
        }
      }
      if (i >= line.size()) throw ScriptError{"unclosed quote"};
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words.push_back(word);
  }
  return words;
}

std::string ReplaceEvery(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

int Number(const std::string& text) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (...) {
    used = 0;
  }
  if (used != text.size() || text.empty()) throw ScriptError{"not a number: " + text};
  return value;
}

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

  void run() {
    openProgramFolder();
    while (step()) {
    }
  }
  size_t lineNumber() const { return position_; }

 private:
  using Handler = void (Player::*)(const std::vector<std::string>&);

  // Runs the next command; false at the end of the script. Modal loops call
  // this while they wait.
  bool step() {
    while (position_ < lines_.size()) {
      const std::string line = lines_[position_++];
      if (IsCommentOrBlank(line)) continue;
      std::vector<std::string> words = Words(line);
      for (std::string& word : words) word = substitute(word);
      execute(words);
      return true;
    }
    return false;
  }

  void execute(const std::vector<std::string>& words) {
    static const std::map<std::string, std::pair<Handler, bool>> commands{
        // name -> handler, whether it is an event for the running program
        {"file", {&Player::writeFile, false}},
        {"container", {&Player::writeFile, false}},
        {"bytes", {&Player::writeBytes, false}},
        {"serve", {&Player::serve, false}},
        {"remove", {&Player::removeFile, false}},
        {"screen", {&Player::setScreen, false}},
        {"browser-events", {&Player::setBrowserEvents, false}},
        {"start", {&Player::start, false}},
        {"movie", {&Player::movieCommand, true}},
        {"before", {&Player::beforeNavigate, true}},
        {"complete", {&Player::documentComplete, true}},
        {"follow", {&Player::follow, true}},
        {"click", {&Player::click, true}},
        {"hover", {&Player::hover, true}},
        {"mouse", {&Player::mouse, true}},
        {"key", {&Player::key, true}},
        {"press", {&Player::press, true}},
        {"type", {&Player::type, true}},
        {"focus", {&Player::focus, true}},
        {"blur", {&Player::blur, true}},
        {"close-box", {&Player::closeBox, true}},
        {"advance", {&Player::advance, true}},
        {"events", {&Player::events, true}},
        {"answer", {&Player::answer, false}},
        {"input", {&Player::input, false}},
        {"input-cancel", {&Player::inputCancel, false}},
        {"set", {&Player::set, false}},
        {"print", {&Player::print, false}},
        {"check", {&Player::check, false}},
        {"echo", {&Player::echo, false}},
        {"include", {&Player::include, false}},
        {"drive", {&Player::driveFile, false}},
        {"audio", {&Player::audio, false}},
        {"during-open", {&Player::duringOpen, false}},
        {"during-fetch", {&Player::duringFetch, false}},
        {"save", {&Player::save, false}},
    };
    auto found = commands.find(words[0]);
    if (found == commands.end()) throw ScriptError{"unknown command: " + words[0]};
    const auto [handler, isEvent] = found->second;
    if (isEvent && ended()) {
      out_ << "ignored, the program has ended: " << words[0] << "\n";
      return;
    }
    (this->*handler)(words);
    if (isEvent && app_) platform_->toolkit.settle();
  }

  // --- set-up -------------------------------------------------------------

  void openProgramFolder() {
    while (position_ < lines_.size() && IsCommentOrBlank(lines_[position_])) ++position_;
    if (position_ >= lines_.size())
      throw ScriptError{"the first line must name the program folder"};
    const std::string first = lines_[position_++];
    if (first == "temp") {
      programTemp_ = std::make_unique<RunFolder>("velora-play");
      programHost_ = programTemp_->path();
    } else {
      programHost_ = fs::absolute(scriptFolder_ / first);
      std::error_code error;
      if (!fs::is_directory(programHost_, error))
        throw ScriptError{"the first line must name an existing program folder or temp: " + first};
    }
    driveC_ = std::make_unique<RunFolder>("velora-play-c");
    platform_ = makePlatform();
    std::optional<std::string> windows = platform_->files.fromHost(programHost_);
    if (!windows) throw ScriptError{"the program folder has no Windows path"};
    programWindows_ = *windows;
    if (!programWindows_.empty() && programWindows_.back() == '\\') programWindows_.pop_back();
  }

  std::vector<std::string> hereText() {
    std::vector<std::string> text;
    while (true) {
      if (position_ >= lines_.size()) throw ScriptError{"text without its closing \"end\""};
      const std::string line = lines_[position_++];
      if (line == "end") return text;
      text.push_back(substitute(line));
    }
  }

  // The lines of a block up to its own "end"; blocks inside it keep theirs.
  std::vector<std::string> blockLines() {
    static const std::vector<std::string> openers{"file",  "container",   "drive",
                                                  "serve", "during-open", "during-fetch"};
    std::vector<std::string> block;
    int depth = 0;
    while (true) {
      if (position_ >= lines_.size()) throw ScriptError{"a block without its closing \"end\""};
      const std::string line = lines_[position_++];
      if (line == "end" && depth-- == 0) return block;
      const std::string first = line.substr(0, line.find(' '));
      for (const std::string& opener : openers) depth += first == opener ? 1 : 0;
      block.push_back(line);
    }
  }

  void writeFile(const std::vector<std::string>& words) {
    need(words, 2);
    writeHereText(words[0], programHost_ / words[1]);
  }

  // serve [container] PATH [delay MS] ... end: the loopback server answers
  // GET PATH with the text (each line ending in CR LF), after the delay.
  void serve(const std::vector<std::string>& words) {
    need(words, 2);
    const bool packed = words[1] == "container";
    const size_t at = packed ? 2 : 1;
    if (words.size() <= at) throw ScriptError{"serve: missing arguments"};
    int delayMs = 0;
    if (words.size() > at + 1) {
      if (words.size() != at + 3 || words[at + 1] != "delay")
        throw ScriptError{"serve takes [container] PATH [delay MS]"};
      delayMs = Number(words[at + 2]);
    }
    std::string text;
    for (const std::string& textLine : hereText()) text += textLine + "\r\n";
    if (packed) text = content::MakeContainer(text);
    server().serve(words[at], testing::TestHttpServer::Reply{200, text, "",
                                                             std::chrono::milliseconds(delayMs)});
  }

  // bytes PATH WORD...: the words joined with nothing between them, for
  // binary files ("\x03\x19\x00").
  void writeBytes(const std::vector<std::string>& words) {
    need(words, 3);
    std::string bytes;
    for (size_t i = 2; i < words.size(); ++i) bytes += words[i];
    const fs::path target = programHost_ / words[1];
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << bytes;
  }

  // drive C: file|container PATH ... end: a file on drive C: before start-up.
  void driveFile(const std::vector<std::string>& words) {
    need(words, 4);
    if (words[1] != "C:" && words[1] != "c:") throw ScriptError{"only drive C: can be filled"};
    if (words[2] != "file" && words[2] != "container")
      throw ScriptError{"drive C: takes file or container"};
    writeHereText(words[2], driveC_->path() / words[3]);
  }

  // The lines up to "end" (each ending in CR LF), packed as a container when
  // asked, written to target (its folders made).
  void writeHereText(const std::string& kind, const fs::path& target) {
    std::string text;
    for (const std::string& line : hereText()) text += line + "\r\n";
    if (kind == "container") text = content::MakeContainer(text);
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << text;
  }

  void removeFile(const std::vector<std::string>& words) {
    need(words, 2);
    std::error_code ignored;
    fs::remove(programHost_ / words[1], ignored);
  }

  void setScreen(const std::vector<std::string>& words) {
    need(words, 3);
    platform_->display.setCurrent(Number(words[1]), Number(words[2]));
  }

  void setBrowserEvents(const std::vector<std::string>& words) {
    need(words, 2);
    static const std::map<std::string, BrowserEvents> modes{{"at-once", BrowserEvents::AtOnce},
                                                            {"next-turn", BrowserEvents::NextTurn},
                                                            {"manual", BrowserEvents::Manual}};
    auto mode = modes.find(words[1]);
    if (mode == modes.end()) throw ScriptError{"browser events are at-once, next-turn or manual"};
    platform_->toolkit.setBrowserEvents(mode->second);
  }

  std::unique_ptr<HeadlessPlatform> makePlatform() const {
    platform::DriveMap drives;
    drives.set('C', driveC_->path());
    drives.set('Z', "/");
    return std::make_unique<HeadlessPlatform>(std::move(drives));
  }

  // Once the program has ended, start runs it again on the same folders and
  // screen; the platform's records (flags, boxes, sounds, ...) start afresh.
  void start(const std::vector<std::string>&) {
    if (app_ && !ended()) throw ScriptError{"the program is running already"};
    if (app_) {
      const auto screen = platform_->display.current();
      const auto browserEvents = platform_->toolkit.browserEvents();
      app_.reset();
      platform_ = makePlatform();
      platform_->display.setCurrent(screen.first, screen.second);
      platform_->toolkit.setBrowserEvents(browserEvents);
      messagesShown_ = flagsShown_ = programsShown_ = changesShown_ = soundsShown_ = 0;
    }
    app_ = std::make_unique<VeloraApp>(platform_->platform(), programWindows_);
    RegisterWindows(*app_);
    platform_->toolkit.setModalDriver([this] { return step(); });
    platform_->toolkit.setTurnObserver([this] {
      if (fetchBlock_ && app_ && app_->state.DownloadBusy)
        runBlock(*std::exchange(fetchBlock_, {}));
    });
    app_->Start();
    platform_->toolkit.settle();
  }

  // --- events -------------------------------------------------------------

  void movieCommand(const std::vector<std::string>& words) {
    need(words, 3);
    if (auto* movie = control<platform::MoviePlayer>(words[1], platform::ControlKind::MoviePlayer))
      movie->raiseFSCommand(words[2], words.size() > 3 ? words[3] : "");
  }

  void beforeNavigate(const std::vector<std::string>& words) {
    need(words, 3);
    if (auto* browser = control<platform::Browser>(words[1], platform::ControlKind::Browser)) {
      const bool cancelled = browser->raiseBeforeNavigate(words[2]);
      line(words[1] + " before-navigate " + Quote(words[2]) + ": " +
           (cancelled ? "cancelled" : "allowed"));
    }
  }

  void documentComplete(const std::vector<std::string>& words) {
    need(words, 2);
    if (auto* browser = control<platform::Browser>(words[1], platform::ControlKind::Browser))
      browser->raiseDocumentComplete(words.size() > 2 ? words[2] : browser->locationURL());
  }

  void follow(const std::vector<std::string>& words) {
    need(words, 3);
    if (auto* browser = control<platform::Browser>(words[1], platform::ControlKind::Browser)) {
      const bool cancelled = platform::headless::EngineOf(*browser)->follow(words[2]);
      line(words[1] + " follow " + Quote(words[2]) + ": " + (cancelled ? "cancelled" : "allowed"));
    }
  }

  void click(const std::vector<std::string>& words) {
    need(words, 2);
    if (platform::Control* target = anyControl(words[1]))
      if (target->Click) target->Click();
  }

  void hover(const std::vector<std::string>& words) {
    need(words, 2);
    if (words[1].find('.') == std::string::npos) {
      if (platform::Window* window = loadedWindow(words[1]))
        if (window->MouseMove) window->MouseMove(0, 0, 1, 1);
      return;
    }
    if (platform::Control* target = anyControl(words[1]))
      if (target->MouseMove) target->MouseMove(0, 0, 1, 1);
  }

  void mouse(const std::vector<std::string>& words) {
    need(words, 5);
    platform::Control* target = anyControl(words[2]);
    if (!target) return;
    const int button = words.size() > 5 ? Number(words[5]) : 1;
    const double x = Number(words[3]), y = Number(words[4]);
    std::function<void(int, int, double, double)>* event = nullptr;
    if (words[1] == "down") event = &target->MouseDown;
    else if (words[1] == "move") event = &target->MouseMove;
    else if (words[1] == "up") event = &target->MouseUp;
    else throw ScriptError{"mouse takes down, move or up"};
    if (*event) (*event)(button, 0, x, y);
  }

  // A press and release of button 1 at X, Y (0, 0 unless given).
  void press(const std::vector<std::string>& words) {
    need(words, 2);
    platform::Control* target = anyControl(words[1]);
    if (!target) return;
    const double x = words.size() > 3 ? Number(words[2]) : 0;
    const double y = words.size() > 3 ? Number(words[3]) : 0;
    if (target->MouseDown) target->MouseDown(1, 0, x, y);
    if (target->MouseUp) target->MouseUp(1, 0, x, y);
  }

  void key(const std::vector<std::string>& words) {
    need(words, 3);
    if (platform::Control* target = anyControl(words[1]))
      if (target->KeyDown) target->KeyDown(Number(words[2]), 0);
  }

  // The learner types TEXT at the end of a text box: one change per character.
  void type(const std::vector<std::string>& words) {
    need(words, 3);
    platform::Control* target = anyControl(words[1]);
    if (!target) return;
    if (target->kind() != platform::ControlKind::TextBox)
      throw ScriptError{words[1] + " is not a text box"};
    for (char c : words[2]) {
      target->setCaption(target->caption() + c);
      if (target->Change) target->Change();
    }
  }

  void focus(const std::vector<std::string>& words) {
    need(words, 2);
    if (platform::Window* window = loadedWindow(words[1])) window->setFocus();
  }

  void blur(const std::vector<std::string>& words) {
    need(words, 2);
    if (platform::Window* window = loadedWindow(words[1])) platform_->toolkit.blur(*window);
  }

  // The title bar's close box: the window's handler, else the window hides.
  void closeBox(const std::vector<std::string>& words) {
    need(words, 2);
    platform::Window* window = loadedWindow(words[1]);
    if (!window) return;
    if (!window->controlBox() || window->border() == platform::BorderStyle::None) {
      line(words[1] + ": no close box");
    } else if (window->CloseBox) {
      window->CloseBox();
    } else {
      window->hide();
    }
  }

  void advance(const std::vector<std::string>& words) {
    need(words, 2);
    platform_->toolkit.advance(Number(words[1]));
  }

  void events(const std::vector<std::string>&) { platform_->toolkit.doEvents(); }

  void answer(const std::vector<std::string>& words) {
    need(words, 2);
    platform_->toolkit.answerNextMessage(Number(words[1]));
  }

  void input(const std::vector<std::string>& words) {
    need(words, 2);
    platform_->toolkit.answerNextInput(true, words[1]);
  }

  void inputCancel(const std::vector<std::string>&) {
    platform_->toolkit.answerNextInput(false, "");
  }

  // audio fail open|record|play CODE: the next such command fails with CODE.
  void audio(const std::vector<std::string>& words) {
    need(words, 4);
    if (words[1] != "fail" || (words[2] != "open" && words[2] != "record" && words[2] != "play"))
      throw ScriptError{"audio takes fail open|record|play CODE"};
    platform_->audio.failNext(words[2], static_cast<uint32_t>(Number(words[3])));
  }

  // during-open CONTROL ... end: the lines run inside the media player's next
  // opening of a file, as events a real player lets run meanwhile.
  void duringOpen(const std::vector<std::string>& words) {
    need(words, 2);
    auto* player = control<platform::MediaPlayer>(words[1], platform::ControlKind::MediaPlayer);
    std::vector<std::string> block = blockLines();
    if (!player) return;
    platform::headless::EngineOf(*player)->runWhileOpening(
        [this, block = std::move(block)] { runBlock(block); });
  }

  // during-fetch ... end: the lines run at the first turn of events that the
  // program lets run while a retrieval is busy (DownloadBusy).
  void duringFetch(const std::vector<std::string>&) { fetchBlock_ = blockLines(); }

  // Runs lines as a script of their own, here, then goes on after the block.
  void runBlock(const std::vector<std::string>& block) {
    std::vector<std::string> outer = std::exchange(lines_, block);
    const size_t outerPosition = std::exchange(position_, 0);
    while (step()) {
    }
    lines_ = std::move(outer);
    position_ = outerPosition;
  }

  void set(const std::vector<std::string>& words) {
    need(words, 3);
    if (!WriteStateField(started().state, words[1], words[2]))
      throw ScriptError{"cannot set " + words[1] + " to " + words[2]};
  }

  // --- output -------------------------------------------------------------

  void print(const std::vector<std::string>& words) {
    need(words, 2);
    static const std::map<std::string, Handler> reports{
        {"window", &Player::printWindow},     {"state", &Player::printState},
        {"messages", &Player::printMessages}, {"flags", &Player::printFlags},
        {"programs", &Player::printPrograms}, {"display", &Player::printDisplay},
        {"file", &Player::printFile},         {"folder", &Player::printFolder},
        {"clock", &Player::printClock},       {"ended", &Player::printEnded},
        {"ini", &Player::printIni},           {"canvas", &Player::printCanvas},
        {"sound", &Player::printSound},       {"events", &Player::printEvents},
        {"flag", &Player::printFlag},
    };
    auto report = reports.find(words[1]);
    if (report != reports.end()) {
      (this->*report->second)(words);
      return;
    }
    platform::Control* target = anyControl(words[1]);
    if (!target) return;
    std::vector<std::string> names(words.begin() + 2, words.end());
    if (names.empty()) names = DefaultProperties(*target);
    for (const std::string& name : names) {
      std::optional<std::string> value = ControlProperty(*target, name);
      line(words[1] + "." + name + " = " + (value ? *value : "(no such property)"));
    }
  }

  void printWindow(const std::vector<std::string>& words) {
    need(words, 3);
    WindowId id;
    if (!VeloraApp::windowIdOf(words[2], id)) throw ScriptError{"no window " + words[2]};
    platform::Window* window = started().loaded(id);
    if (!window) {
      line(words[2] + ": not loaded");
      return;
    }
    if (words.size() > 3) {
      std::vector<std::string> names(words.begin() + 3, words.end());
      if (names == std::vector<std::string>{"all"}) names = WindowPropertyNames();
      for (const std::string& name : names) {
        const auto value = WindowProperty(*window, name, platform_->toolkit.screen());
        line(words[2] + "." + name + " = " + value.value_or("(no such property)"));
      }
      return;
    }
    std::string flags = std::string(window->visible() ? "visible" : "hidden") +
                        (window->enabled() ? " enabled" : " disabled");
    if (window->hasFocus()) flags += " focused";
    if (window->modal()) flags += " modal";
    line(words[2] + ": " + flags);
  }

  platform::PictureBox* pictureBox(const std::string& address) {
    auto* box = control<platform::PictureBox>(address, platform::ControlKind::PictureBox);
    if (box && !box->surface()) {
      line(address + ": no canvas");
      return nullptr;
    }
    return box;
  }

  // print canvas CONTROL [X Y W H]: the size and digest, or the rectangle's rows.
  void printCanvas(const std::vector<std::string>& words) {
    need(words, 3);
    if (words.size() != 3 && words.size() != 7)
      throw ScriptError{"print canvas takes CONTROL and optionally X Y W H"};
    platform::PictureBox* box = pictureBox(words[2]);
    if (!box) return;
    if (words.size() == 3) {
      line("canvas " + words[2] + " " + CanvasDigest(*box));
      return;
    }
    const int x = Number(words[3]), y = Number(words[4]), w = Number(words[5]),
              h = Number(words[6]);
    if (w < 0 || h < 0 || static_cast<int64_t>(w) * h > 1'000'000)
      throw ScriptError{"print canvas: the rectangle must be 0 to a million pixels"};
    line("canvas " + words[2] + " " + std::to_string(x) + "," + std::to_string(y) + " " +
         std::to_string(w) + "x" + std::to_string(h) + ":");
    for (const std::string& row : CanvasRows(*box, x, y, w, h)) line("  " + row);
  }

  // save canvas CONTROL FILE.png (FILE relative to the script's folder).
  void save(const std::vector<std::string>& words) {
    need(words, 4);
    if (words[1] != "canvas") throw ScriptError{"save takes canvas CONTROL FILE"};
    platform::PictureBox* box = pictureBox(words[2]);
    if (box && !SaveCanvasPng(*box, scriptFolder_ / words[3]))
      throw ScriptError{"cannot write " + words[3]};
  }

  void printSound(const std::vector<std::string>&) {
    const auto& sent = platform_->audio.sent();
    if (sent.size() == soundsShown_) line("sound: none");
    for (; soundsShown_ < sent.size(); ++soundsShown_) line(SoundLine(sent[soundsShown_]));
  }

  void printEvents(const std::vector<std::string>&) {
    const auto events = EventsAfter(*platform_, app_.get(), eventsShownUpTo_);
    if (events.empty()) line("events: none");
    for (const LoggedEvent& event : events) {
      line(event.line);
      eventsShownUpTo_ = event.order;
    }
  }

  // print flag NAME: the loading flag's current value.
  void printFlag(const std::vector<std::string>& words) {
    need(words, 3);
    static const std::string kUnset = "\x01unset";
    const std::string value = platform_->settings.getSetting(shell::kFlagApplication,
                                                             shell::kFlagSection, words[2], kUnset);
    line("flag " + words[2] + (value == kUnset ? ": never written" : " = " + value));
  }

  void printState(const std::vector<std::string>& words) {
    need(words, 3);
    for (size_t i = 2; i < words.size(); ++i) {
      if (auto table = ReadTable(started(), words[i])) {
        for (const std::string& row : *table) line("state." + row);
        continue;
      }
      if (IsWindowField(words[i])) {
        const auto value = ReadWindowField(started(), words[i]);
        line("state." + words[i] + (value ? " = " + Quote(*value) : ": Form1 not loaded"));
        continue;
      }
      std::optional<std::string> value = ReadStateField(started().state, words[i]);
      if (!value) throw ScriptError{"no state field " + words[i]};
      line("state." + words[i] + " = " + Quote(*value));
    }
  }

  void printMessages(const std::vector<std::string>&) {
    const auto& boxes = platform_->toolkit.boxes();
    if (boxes.size() == messagesShown_) line("messages: none");
    for (; messagesShown_ < boxes.size(); ++messagesShown_) {
      line(BoxLine(boxes[messagesShown_]));
    }
  }

  void printFlags(const std::vector<std::string>&) {
    const auto& writes = platform_->settings.writes();
    if (writes.size() == flagsShown_) line("flags: none");
    for (; flagsShown_ < writes.size(); ++flagsShown_) line(FlagLine(writes[flagsShown_]));
  }

  void printPrograms(const std::vector<std::string>&) {
    const auto& runs = platform_->programs.runs();
    if (runs.size() == programsShown_) line("programs: none");
    for (; programsShown_ < runs.size(); ++programsShown_) line(ProgramLine(runs[programsShown_]));
  }

  void printDisplay(const std::vector<std::string>&) {
    const auto& changes = platform_->display.changes();
    for (; changesShown_ < changes.size(); ++changesShown_)
      line(DisplayChangeLine(changes[changesShown_]));
    const auto current = platform_->display.current();
    line("display " + std::to_string(current.first) + "x" + std::to_string(current.second));
  }

  void printFile(const std::vector<std::string>& words) {
    need(words, 3);
    const bool there = platform_->files.exists(words[2], platform::Visibility::IncludingHidden);
    line("file " + words[2] + ": " + (there ? "exists" : "missing"));
    if (there && words.size() > 3 && words[3] == "text")
      line("  " + Quote(platform_->files.readAll(words[2]).value_or("")));
  }

  void printFolder(const std::vector<std::string>& words) {
    need(words, 3);
    line("folder " + words[2] + ": " +
         (platform_->files.folderExists(words[2]) ? "exists" : "missing"));
  }

  // print ini FILE SECTION KEY: a value as ReadIniValue gives it.
  void printIni(const std::vector<std::string>& words) {
    need(words, 5);
    line("ini " + words[3] + "\\" + words[4] + " = " +
         Quote(ReadIniValue(platform_->files, words[2], words[3], words[4])));
  }

  void printClock(const std::vector<std::string>&) {
    line("clock " + std::to_string(platform_->toolkit.now()));
  }

  void printEnded(const std::vector<std::string>&) { line(ended() ? "ended: yes" : "ended: no"); }

  // check TARGET PROPERTY VALUE, or check TARGET PROPERTY shaped KEYS: the
  // caption against ShapeForFont of a keyboard-code text.
  void check(const std::vector<std::string>& words) {
    need(words, 4);
    platform::Control* target = anyControl(words[1]);
    if (!target) return;
    std::string expected = words[3];
    if (expected == "shaped") {
      need(words, 5);
      expected = Quote(shaping::ShapeForFont(words[4]));
    } else if (words[2] == "caption" || words[2] == "tag" || words[2] == "tooltip") {
      expected = Quote(expected);
    }
    const std::optional<std::string> actual = ControlProperty(*target, words[2]);
    const std::string name = words[1] + "." + words[2];
    if (actual == expected) line("ok " + name);
    else
      line("FAILED " + name + " = " + actual.value_or("(no such property)") + ", expected " +
           expected);
  }

  // The lines of another script file (relative to this script's folder) run
  // here, as if written in their place.
  void include(const std::vector<std::string>& words) {
    need(words, 2);
    std::ifstream file(scriptFolder_ / words[1], std::ios::binary);
    if (!file) throw ScriptError{"cannot read " + words[1]};
    std::vector<std::string> included;
    for (std::string text; std::getline(file, text);) {
      if (!text.empty() && text.back() == '\r') text.pop_back();
      included.push_back(text);
    }
    lines_.insert(lines_.begin() + position_, included.begin(), included.end());
  }

  void echo(const std::vector<std::string>& words) {
    std::string text;
    for (size_t i = 1; i < words.size(); ++i) text += (i > 1 ? " " : "") + words[i];
    line(text);
  }

  // --- helpers ------------------------------------------------------------

  void line(const std::string& text) {
    std::string shown = ReplaceEvery(text, programWindows_, "{program}");
    if (server_) shown = ReplaceEvery(shown, server_->base(), "{server}");
    out_ << shown << "\n";
  }

  // {program} and {server} in a script word or a line of file text.
  std::string substitute(const std::string& text) {
    std::string result = ReplaceEvery(text, "{program}", programWindows_);
    if (result.find("{server}") != std::string::npos)
      result = ReplaceEvery(result, "{server}", server().base());
    return result;
  }

  // The loopback server, started on first use.
  testing::TestHttpServer& server() {
    if (!server_) server_ = std::make_unique<testing::TestHttpServer>();
    return *server_;
  }

  static void need(const std::vector<std::string>& words, size_t count) {
    if (words.size() < count) throw ScriptError{words[0] + ": missing arguments"};
  }

  VeloraApp& started() {
    if (!app_) throw ScriptError{"the program has not started"};
    return *app_;
  }

  bool ended() const { return app_ && platform_->toolkit.quitting(); }

  platform::Window* loadedWindow(const std::string& name) {
    WindowId id;
    if (!VeloraApp::windowIdOf(name, id)) throw ScriptError{"no window " + name};
    platform::Window* window = started().loaded(id);
    if (!window) line(name + ": not loaded");
    return window;
  }

  // "Window.Control" or "Window.Control(index)" of a loaded window.
  platform::Control* anyControl(const std::string& address) {
    const size_t dot = address.find('.');
    if (dot == std::string::npos)
      throw ScriptError{"a control is named Window.Control: " + address};
    platform::Window* window = loadedWindow(address.substr(0, dot));
    if (!window) return nullptr;
    platform::Control* found = window->find(address.substr(dot + 1));
    if (!found) line(address + ": no such control");
    return found;
  }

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
  std::unique_ptr<testing::TestHttpServer> server_;
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<VeloraApp> app_;
  size_t messagesShown_ = 0, flagsShown_ = 0, programsShown_ = 0, changesShown_ = 0;
  size_t soundsShown_ = 0;
  uint64_t eventsShownUpTo_ = 0;
  std::optional<std::vector<std::string>> fetchBlock_;
};

}  // namespace

int RunPlayScript(const std::string& scriptPath, std::ostream& out, std::ostream& err) {
  std::ifstream file(scriptPath, std::ios::binary);
  if (!file) {
    err << "play: cannot read " << scriptPath << "\n";
    return 2;
  }
  std::vector<std::string> lines;
  for (std::string text; std::getline(file, text);) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    lines.push_back(text);
  }
  Player player(std::move(lines), fs::absolute(scriptPath).parent_path(), out);
  try {
    player.run();
  } catch (const ScriptError& error) {
    out.flush();
    err << scriptPath << ":" << player.lineNumber() << ": " << error.message << "\n";
    return 2;
  }
  return 0;
}

}  // namespace velora::tools
