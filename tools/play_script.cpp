/*
 * Runs a text script against the courseware on a headless platform and prints a transcript.
 * RunPlayScript loads the lines and hands them to a Player, which sets up the folders and
 * platform, then takes one command at a time through step() and execute(). The "start" command
 * creates the application; from then on its modal loops also call step(), so commands can run
 * nested inside a handler. Nested and outer steps share one position in the script. A ScriptError
 * thrown by a command ends the run with status 2.
 */
#include "tools/play_script.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include <unistd.h>

#include "platform/ini_file.h"
#include "content/container.h"
#include "platform/browser.h"
#include "platform/headless/headless_browser.h"
#include "platform/headless/headless_platform.h"
#include "platform/movie_player.h"
#include "platform/temporary_folder.h"
#include "shaping/shaping.h"
#include "shell/loading_flags.h"
#include "shell/velora_app.h"
#include "tools/play_readout.h"
#include "tools/play_state_fields.h"
#include "programs/windows/window_factories.h"

namespace velora::tools {
namespace {

namespace fs = std::filesystem;
using platform::headless::BrowserEvents;
using platform::headless::HeadlessPlatform;

// Thrown for mistakes in the script; RunPlayScript adds the path and line number to the message.
struct ScriptError {
  std::string message;
};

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
    // A quote opens a quoted word just at the start of a word; inside an unquoted word it is an
    // ordinary character. An empty pair of quotes gives an empty word, which is how a script
    // passes an empty text.
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '"') {
          word += '"';
          // Any other backslash is kept as it stands, so a quoted "{program}\Data" needs no
          // doubling.
          i += 2;
        } else if (line[i] == '\\' && i + 3 < line.size() && line[i + 1] == 'x') {
          // The two characters after \x are read as hex, so \x41 adds the byte 65, "A". The bound
          // above makes sure that both positions exist, and the index then moves past all four
          // characters.
          word += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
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

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. An empty search text would match everywhere and never finish, hence the
// early return.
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
  // The whole text must be a number: "12x" uses 2 of 3 characters and is refused. A failed
  // conversion sets used to 0, which differs from the size of any text but an empty one, so that
  // is tested separately.
  if (used != text.size() || text.empty()) throw ScriptError{"not a number: " + text};
  return value;
}

std::unique_ptr<platform::TemporaryFolder> MakeTemporaryFolder(const std::string& stem) {
  auto folder = std::make_unique<platform::TemporaryFolder>(stem);
  // An empty path is how a folder that could not be made shows itself; stopping here keeps later
  // paths from being built on nothing.
  if (folder->path().empty()) throw ScriptError{"cannot make a temporary folder"};
  return folder;
}

class Player {
 public:
  Player(std::vector<std::string> lines, fs::path scriptFolder, std::ostream& out)
      : lines_(std::move(lines)), scriptFolder_(std::move(scriptFolder)), out_(out) {}

  void run() {
    openProgramFolder();
    while (step()) {
    }
  }
  // The position has already moved past the line being run, so the zero-based index of the next
  // line equals the one-based number of the current one.
  size_t lineNumber() const { return position_; }

 private:
  using Handler = void (Player::*)(const std::vector<std::string>&);

  // Runs the next command; false at the end of the script. Modal loops call
  // this while they wait.
  bool step() {
    while (position_ < lines_.size()) {
      // The position moves on before the command runs. A nested step() started by that command
      // therefore continues with the following line and does not repeat this one.
      const std::string line = lines_[position_++];
      std::vector<std::string> words = Words(line);
      // An empty first word has a NUL at index 0, so it is not taken for a comment and ends as an
      // unknown command.
      if (words.empty() || words[0][0] == '#') continue;
      // Replaced after splitting, so a program path with blanks in it stays within one word.
      for (std::string& word : words) word = ReplaceEvery(word, "{program}", programWindows_);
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
    };
    auto found = commands.find(words[0]);
    if (found == commands.end()) throw ScriptError{"unknown command: " + words[0]};
    const auto [handler, isEvent] = found->second;
    // Events that arrive after the program has quit are reported and skipped, while set-up, print
    // and check commands still work, so a script can inspect the final state.
    if (isEvent && ended()) {
      out_ << "ignored, the program has ended: " << words[0] << "\n";
      return;
    }
    (this->*handler)(words);
    // Settles the toolkit before the next command, so what the event set off is dealt with first.
    // The other commands leave the toolkit's queue alone.
    if (isEvent && app_) platform_->toolkit.settle();
  }

  // --- set-up -------------------------------------------------------------

  void openProgramFolder() {
    // Blank lines and lines with # in the first column may come before the folder name.
    while (position_ < lines_.size() && (lines_[position_].empty() || lines_[position_][0] == '#'))
      ++position_;
    if (position_ >= lines_.size()) throw ScriptError{"the first line must name the program folder"};
    const std::string first = lines_[position_++];
    // "temp" asks for a fresh folder; any other text is a path relative to the script's folder,
    // and an absolute path is used as it is.
    if (first == "temp") {
      programTemp_ = MakeTemporaryFolder("velora-play");
      programHost_ = programTemp_->path();
    } else {
      programHost_ = fs::absolute(scriptFolder_ / first);
    }
    driveC_ = MakeTemporaryFolder("velora-play-c");
    platform::DriveMap drives;
    drives.set('C', driveC_->path());
    // Drive Z stands for the host's root, which lets a program folder anywhere on the host have a
    // Windows path. Drive C is a new temporary folder for each run.
    drives.set('Z', "/");
    platform_ = std::make_unique<HeadlessPlatform>(std::move(drives));
    std::optional<std::string> windows = platform_->files.fromHost(programHost_);
    if (!windows) throw ScriptError{"the program folder has no Windows path"};
    programWindows_ = *windows;
    // Without the trailing backslash, "{program}\Data" expands to a path with a single separator.
    if (!programWindows_.empty() && programWindows_.back() == '\\') programWindows_.pop_back();
  }

  // Takes the raw lines up to "end", advancing the shared position so that step() does not run
  // them as commands. They are not split into words: quotes, blanks and # stay as written, and
  // just {program} is replaced.
  std::vector<std::string> hereText() {
    std::vector<std::string> text;
    while (true) {
      if (position_ >= lines_.size()) throw ScriptError{"text without its closing \"end\""};
      const std::string line = lines_[position_++];
      if (line == "end") return text;
      text.push_back(ReplaceEvery(line, "{program}", programWindows_));
    }
  }

  void writeFile(const std::vector<std::string>& words) {
    need(words, 2);
    std::string text;
    // Every line gets a Windows line ending, the last one included: the single line "hello" makes
    // 7 bytes, and no lines make an empty file.
    for (const std::string& line : hereText()) text += line + "\r\n";
    // "file" and "container" share this handler; the command word decides whether the text is
    // wrapped first.
    if (words[0] == "container") text = content::MakeContainer(text);
    const fs::path target = programHost_ / words[1];
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << text;
  }

  void removeFile(const std::vector<std::string>& words) {
    need(words, 2);
    // Removing a file that is not there is not an error, so a script need not know whether it
    // exists.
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

  void start(const std::vector<std::string>&) {
    if (app_) throw ScriptError{"the program has started already"};
    app_ = std::make_unique<VeloraApp>(platform_->platform(), programWindows_);
    RegisterWindows(*app_);
    // The driver must be in place before Start(), which may already open a modal window. While
    // such a window waits, it takes its next commands from the script, and false tells it that the
    // script is used up. app_ is set by then, so those commands can find the program.
    platform_->toolkit.setModalDriver([this] { return step(); });
    app_->Start();
    platform_->toolkit.settle();
  }

  // --- events -------------------------------------------------------------

  void movieCommand(const std::vector<std::string>& words) {
    need(words, 3);
    // The fourth word is optional; without it the command is raised with an empty argument.
    if (auto* movie = control<platform::MoviePlayer>(words[1], platform::ControlKind::MoviePlayer))
      movie->raiseFSCommand(words[2], words.size() > 3 ? words[3] : "");
  }

  void beforeNavigate(const std::vector<std::string>& words) {
    need(words, 3);
    if (auto* browser = control<platform::Browser>(words[1], platform::ControlKind::Browser)) {
      // Raises just the event and reports the handler's answer, whereas follow hands the link to
      // the headless browser engine.
      const bool cancelled = browser->raiseBeforeNavigate(words[2]);
      line(words[1] + " before-navigate " + Quote(words[2]) + ": " +
           (cancelled ? "cancelled" : "allowed"));
    }
  }

  void documentComplete(const std::vector<std::string>& words) {
    need(words, 2);
    // Without an address in the script, the browser's own current location is reported as
    // complete.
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
    // A name without a dot means the window itself, otherwise a control on it. Both get a move at
    // 1,1 with no button held.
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
    // Points at the chosen handler in the control, so the check for an unset handler is written
    // once.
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
    // X and Y are read as a pair; with one of them missing, both are 0.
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

  void inputCancel(const std::vector<std::string>&) { platform_->toolkit.answerNextInput(false, ""); }

  void set(const std::vector<std::string>& words) {
    need(words, 3);
    // Fails for an unknown name, an index outside its table or a value of the wrong form, and each
    // of these stops the script.
    if (!WriteStateField(started().state, words[1], words[2]))
      throw ScriptError{"cannot set " + words[1] + " to " + words[2]};
  }

  // --- output -------------------------------------------------------------

  void print(const std::vector<std::string>& words) {
    need(words, 2);
    static const std::map<std::string, Handler> reports{
        {"window", &Player::printWindow},   {"state", &Player::printState},
        {"messages", &Player::printMessages}, {"flags", &Player::printFlags},
        {"programs", &Player::printPrograms}, {"display", &Player::printDisplay},
        {"file", &Player::printFile},       {"folder", &Player::printFolder},
        {"clock", &Player::printClock},     {"ended", &Player::printEnded},
        {"ini", &Player::printIni},
    };
    // Report names are looked up first. A control address contains a dot and none of the report
    // names does, so the two cannot clash.
    auto report = reports.find(words[1]);
    if (report != reports.end()) {
      (this->*report->second)(words);
      return;
    }
    platform::Control* target = anyControl(words[1]);
    if (!target) return;
    std::vector<std::string> names(words.begin() + 2, words.end());
    // Without property names, the control's default set is printed.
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
    std::string flags = std::string(window->visible() ? "visible" : "hidden") +
                        (window->enabled() ? " enabled" : " disabled");
    if (window->hasFocus()) flags += " focused";
    if (window->modal()) flags += " modal";
    line(words[2] + ": " + flags);
  }

  void printState(const std::vector<std::string>& words) {
    need(words, 3);
    for (size_t i = 2; i < words.size(); ++i) {
      std::optional<std::string> value = ReadStateField(started().state, words[i]);
      if (!value) throw ScriptError{"no state field " + words[i]};
      line("state." + words[i] + " = " + Quote(*value));
    }
  }

  void printMessages(const std::vector<std::string>&) {
    const auto& boxes = platform_->toolkit.boxes();
    // Prints what has come since the last "print messages". The counter stays behind the list
    // until the loop catches up, so two prints in a row give the new messages and then "none".
    if (boxes.size() == messagesShown_) line("messages: none");
    for (; messagesShown_ < boxes.size(); ++messagesShown_) {
      const auto& box = boxes[messagesShown_];
      if (box.input)
        line("input \"" + box.text + "\" -> \"" + box.answer + "\"");
      else
        line("message \"" + box.text + "\"");
    }
  }

  void printFlags(const std::vector<std::string>&) {
    const auto& writes = platform_->settings.writes();
    if (writes.size() == flagsShown_) line("flags: none");
    for (; flagsShown_ < writes.size(); ++flagsShown_) {
      const auto& w = writes[flagsShown_];
      // Loading flags get a short "flag KEY" form; other settings are printed with application and
      // section so that equal keys can be told apart.
      const bool loadingFlag = w.appName == shell::kFlagApplication && w.section == shell::kFlagSection;
      line((loadingFlag ? "flag " : "setting " + w.appName + "\\" + w.section + " ") + w.key +
           " = " + w.value);
    }
  }

  void printPrograms(const std::vector<std::string>&) {
    // Indexed by the numeric value of the run's style, so the order here must follow that enum.
    static const char* kStyles[] = {"hidden", "normal", "minimized", "maximized", "minimized-nofocus"};
    const auto& runs = platform_->programs.runs();
    if (runs.size() == programsShown_) line("programs: none");
    for (; programsShown_ < runs.size(); ++programsShown_) {
      const auto& run = runs[programsShown_];
      line(std::string(run.shellOpen ? "open " : "start ") + Quote(run.path) + " " +
           kStyles[static_cast<int>(run.style)]);
    }
  }

  void printDisplay(const std::vector<std::string>&) {
    const auto& changes = platform_->display.changes();
    // Lists the changes since the last call, then the current size in every case, so this report
    // needs no "none" line.
    for (; changesShown_ < changes.size(); ++changesShown_)
      line("display change " + std::to_string(changes[changesShown_].first) + "x" +
           std::to_string(changes[changesShown_].second));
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

  void printEnded(const std::vector<std::string>&) {
    line(ended() ? "ended: yes" : "ended: no");
  }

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
    // A missing property compares unequal to any text and so fails the check. A failed check is a
    // line in the transcript, not a script error: the run goes on and the status is unaffected.
    if (actual == expected)
      line("ok " + name);
    else
      line("FAILED " + name + " = " + actual.value_or("(no such property)") + ", expected " + expected);
  }

  // The lines of another script file (relative to this script's folder) run
  // here, as if written in their place.
  void include(const std::vector<std::string>& words) {
    need(words, 2);
    // The path starts from the main script's folder, also when the command itself came from an
    // included file.
    std::ifstream file(scriptFolder_ / words[1], std::ios::binary);
    if (!file) throw ScriptError{"cannot read " + words[1]};
    std::vector<std::string> included;
    for (std::string text; std::getline(file, text);) {
      if (!text.empty() && text.back() == '\r') text.pop_back();
      included.push_back(text);
    }
    // Inserted at the position of the next line, so the included lines run next and may include
    // others. This can move the stored lines, so references into lines_ must not be held across a
    // command; step() works on copies.
    lines_.insert(lines_.begin() + position_, included.begin(), included.end());
  }

  void echo(const std::vector<std::string>& words) {
    std::string text;
    // Words are joined by single blanks, so wider gaps survive just inside quotes. A bare "echo"
    // prints an empty line.
    for (size_t i = 1; i < words.size(); ++i) text += (i > 1 ? " " : "") + words[i];
    line(text);
  }

  // --- helpers ------------------------------------------------------------

  void line(const std::string& text) { out_ << ReplaceEvery(text, programWindows_, "{program}") << "\n"; }

  // The count includes the command word: need(words, 3) asks for two arguments.
  static void need(const std::vector<std::string>& words, size_t count) {
    if (words.size() < count) throw ScriptError{words[0] + ": missing arguments"};
  }

  VeloraApp& started() {
    if (!app_) throw ScriptError{"the program has not started"};
    return *app_;
  }

  // False before the start, when there is no program that could have quit.
  bool ended() const { return app_ && platform_->toolkit.quitting(); }

  platform::Window* loadedWindow(const std::string& name) {
    WindowId id;
    if (!VeloraApp::windowIdOf(name, id)) throw ScriptError{"no window " + name};
    platform::Window* window = started().loaded(id);
    // An unknown window name is a script error, but a known window that is not loaded is a normal
    // result: it is printed, and callers do nothing on null.
    if (!window) line(name + ": not loaded");
    return window;
  }

  // "Window.Control" or "Window.Control(index)" of a loaded window.
  platform::Control* anyControl(const std::string& address) {
    const size_t dot = address.find('.');
    if (dot == std::string::npos) throw ScriptError{"a control is named Window.Control: " + address};
    platform::Window* window = loadedWindow(address.substr(0, dot));
    if (!window) return nullptr;
    platform::Control* found = window->find(address.substr(dot + 1));
    if (!found) line(address + ": no such control");
    return found;
  }

  template <class T>
  T* control(const std::string& address, platform::ControlKind kind) {
    platform::Control* found = anyControl(address);
    // The kind is checked before the cast, which has no check of its own. Null passes through, as
    // anyControl has already printed the reason.
    if (found && found->kind() != kind) throw ScriptError{address + " is not that kind of control"};
    return static_cast<T*>(found);
  }

  std::vector<std::string> lines_;
  size_t position_ = 0;
  fs::path scriptFolder_;
  std::ostream& out_;
  std::unique_ptr<platform::TemporaryFolder> programTemp_;
  std::unique_ptr<platform::TemporaryFolder> driveC_;
  fs::path programHost_;
  std::string programWindows_;
  std::unique_ptr<HeadlessPlatform> platform_;
  // Declared after the platform and the folders, so it is destroyed first, while what it runs on
  // still exists. Keep this order.
  std::unique_ptr<VeloraApp> app_;
  // How many entries of each platform log have been printed so far.
  size_t messagesShown_ = 0, flagsShown_ = 0, programsShown_ = 0, changesShown_ = 0;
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
    // Scripts saved with Windows line endings run the same; a leftover carriage return would
    // otherwise become part of the last word.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    lines.push_back(text);
  }
  // Made absolute first, since a bare file name has no parent folder to resolve includes against.
  Player player(std::move(lines), fs::absolute(scriptPath).parent_path(), out);
  try {
    player.run();
  } catch (const ScriptError& error) {
    // Flushed first so that the transcript comes before the error when both streams end in the
    // same place.
    out.flush();
    err << scriptPath << ":" << player.lineNumber() << ": " << error.message << "\n";
    return 2;
  }
  return 0;
}

}  // namespace velora::tools
