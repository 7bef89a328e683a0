/*
 * Runs a play script against the program on a headless platform. RunPlayScript loads the lines
 * into a Player, whose first useful line names the program folder; after that, step takes one
 * command at a time, splits it into words, fills in the placeholders and hands it to execute. The
 * cursor position_ is shared: commands with a text block move it past their "end", include inserts
 * lines at it, and a modal loop in the program calls step again from inside a running command. A
 * mistake in the script is thrown as ScriptError from any depth and ends the run with status 2.
 */
#include "tools/play/play_script.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <utility>

#include "content/container.h"
#include "registration/window_factories.h"
#include "tools/play/play_player.h"

namespace velora::tools {
namespace play {
namespace {

using platform::headless::BrowserEvents;

// Gives -1 for anything that is not a hexadecimal digit, which Words tests for before it combines
// two digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes bytes to target, its folders made.
void WriteFile(const fs::path& target, const std::string& bytes) {
  // Making the folders first lets a script name a file in a folder that does not exist yet. Binary
  // mode keeps the CR LF pairs and raw bytes as given.
  fs::create_directories(target.parent_path());
  std::ofstream(target, std::ios::binary) << bytes;
}

// A comment line ("#" after any blanks) or a blank line: skipped unread.
bool IsCommentOrBlank(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t");
  return first == std::string::npos || line[first] == '#';
}

// Splits a line into words; "..." keeps spaces, with \" and \xNN inside.
std::vector<std::string> Words(const std::string& line) {
  // A quote has its special meaning only at the start of a word; inside an unquoted word it is an
  // ordinary character, and so is a backslash. The pair "" gives an empty word, which is how a
  // script passes empty text.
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
          // A digit beyond the end of the line counts as -1, so a cut-off escape such as \x4 gets
          // the same error as one with wrong digits.
          const int high = i + 2 < line.size() ? HexDigit(line[i + 2]) : -1;
          const int low = i + 3 < line.size() ? HexDigit(line[i + 3]) : -1;
          if (high < 0 || low < 0)
            throw ScriptError{"bad escape " + line.substr(i, std::min<size_t>(4, line.size() - i)) +
                              " (\\x takes two hexadecimal digits)"};
          // For \xE9 this is 14 * 16 + 9 = 233, stored as a single byte.
          word += static_cast<char>(high * 16 + low);
          i += 4;
        } else {
          word += line[i++];
        }
      }
      // The loop above stops at the closing quote or at the end of the line; only the second
      // leaves i at the size.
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
  // An empty search text is found at any position, so the loop below would go on inserting without
  // end.
  if (from.empty()) return text;
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // is not replaced again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// The whole word must be used up: "12px" stops after 2 of 4 characters and is refused. When stoi
// throws, for no digits or a value too large for int, used is 0 and fails the same comparison; an
// empty word needs its own test because there 0 equals 0. A sign is accepted, as in "-5".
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

// The folder comes first because it creates the platform and drive that the commands work on. The
// loop body is empty since step does the work.
void Player::run() {
  openProgramFolder();
  while (step()) {
  }
}

bool Player::step() {
  while (position_ < lines_.size()) {
    // The cursor moves on before the command runs. A nested step therefore continues with the next
    // line, and lineNumber gives the current line counted from 1.
    const std::string line = lines_[position_++];
    if (IsCommentOrBlank(line)) continue;
    std::vector<std::string> words = Words(line);
    // Placeholders are filled in after splitting, so a program path with spaces stays inside one
    // word.
    for (std::string& word : words) word = substitute(word);
    execute(words);
    return true;
  }
  return false;
}

// The flag beside a handler marks events, which are skipped with a note once the program has ended
// and are followed by a settle of the toolkit while it exists. The other commands run in either
// case, so a script can still print, check or start again after the end.
void Player::execute(const std::vector<std::string>& words) {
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
      {"stroke", {&Player::stroke, true}},
      {"trace-stroke", {&Player::traceStroke, true}},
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
  // There is at least one word here, as step passes over blank lines.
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

void Player::openProgramFolder() {
  while (position_ < lines_.size() && IsCommentOrBlank(lines_[position_])) ++position_;
  if (position_ >= lines_.size()) throw ScriptError{"the first line must name the program folder"};
  // This line is taken whole, neither split nor substituted, so a folder name with spaces needs no
  // quotes.
  const std::string first = lines_[position_++];
  if (first == "temp") {
    programTemp_ = std::make_unique<RunFolder>("velora-play");
    programHost_ = programTemp_->path();
  } else {
    // A relative name counts from the script's folder; an absolute one replaces that folder when
    // the paths are joined.
    programHost_ = fs::absolute(scriptFolder_ / first);
    std::error_code error;
    if (!fs::is_directory(programHost_, error))
      throw ScriptError{"the first line must name an existing program folder or temp: " + first};
  }
  // Must exist before makePlatform, which maps it as drive C:.
  driveC_ = std::make_unique<RunFolder>("velora-play-c");
  // The user's data (best tracing scores) stays on the temporary drive too.
  fs::create_directories(driveC_->path() / "data");
  // Set before the program is created, and replaces any value the process inherited.
  setenv("XDG_DATA_HOME", (driveC_->path() / "data").c_str(), 1);
  platform_ = makePlatform();
  std::optional<std::string> windows = platform_->files.fromHost(programHost_);
  if (!windows) throw ScriptError{"the program folder has no Windows path"};
  programWindows_ = *windows;
  // Without its last backslash the path can be followed by one in a script, as in {program}\file,
  // without doubling it.
  if (!programWindows_.empty() && programWindows_.back() == '\\') programWindows_.pop_back();
}

// Only a line that is exactly "end" closes the text; an indented one is content, and so are
// comment and blank lines. The last line gets its CR LF like the others, and a block without lines
// gives empty text. Packing waits until the text is complete.
std::string Player::hereText(bool packed) {
  std::string text;
  while (true) {
    if (position_ >= lines_.size()) throw ScriptError{"text without its closing \"end\""};
    const std::string line = lines_[position_++];
    if (line == "end") return packed ? content::MakeContainer(text) : text;
    text += substitute(line) + "\r\n";
  }
}

// Collects the lines as written, with placeholders untouched. Depth counts the inner blocks still
// open: for "file a", "x", "end", "end" it rises to 1, the first "end" brings it back to 0 and is
// kept, and the second closes the outer block.
std::vector<std::string> Player::blockLines() {
  static const std::vector<std::string> openers{"file",  "container",   "drive",
                                                "serve", "during-open", "during-fetch"};
  std::vector<std::string> block;
  int depth = 0;
  while (true) {
    if (position_ >= lines_.size()) throw ScriptError{"a block without its closing \"end\""};
    const std::string line = lines_[position_++];
    // The decrement happens only on an "end" line, because && skips it for others.
    if (line == "end" && depth-- == 0) return block;
    const std::string first = line.substr(0, line.find(' '));
    for (const std::string& opener : openers) depth += first == opener ? 1 : 0;
    block.push_back(line);
  }
}

// Serves both "file" and "container"; the command word itself decides whether the text is packed.
void Player::writeFile(const std::vector<std::string>& words) {
  need(words, 2);
  WriteFile(programHost_ / words[1], hereText(words[0] == "container"));
}

void Player::serve(const std::vector<std::string>& words) {
  need(words, 2);
  const bool packed = words[1] == "container";
  // Index of the path. "serve container /a delay 200" has it at 2 and five words in total, which
  // matches the at + 3 tested below.
  const size_t at = packed ? 2 : 1;
  // The count checked above is already met by "serve container", which still lacks its path.
  if (words.size() <= at) throw ScriptError{"serve: missing arguments"};
  int delayMs = 0;
  if (words.size() > at + 1) {
    if (words.size() != at + 3 || words[at + 1] != "delay")
      throw ScriptError{"serve takes [container] PATH [delay MS]"};
    delayMs = Number(words[at + 2]);
  }
  server().serve(words[at], platform::headless::LoopbackHttpServer::Reply{
                                200, hereText(packed), "", std::chrono::milliseconds(delayMs)});
}

void Player::writeBytes(const std::vector<std::string>& words) {
  need(words, 3);
  std::string bytes;
  // Starts behind the command and the path. Unlike text from hereText, nothing is added, so the
  // file holds exactly these bytes.
  for (size_t i = 2; i < words.size(); ++i) bytes += words[i];
  WriteFile(programHost_ / words[1], bytes);
}

// The file goes to the temporary folder behind drive C:, which lasts for the whole run and is
// mapped again when the program is restarted.
void Player::driveFile(const std::vector<std::string>& words) {
  need(words, 4);
  if (words[1] != "C:" && words[1] != "c:") throw ScriptError{"only drive C: can be filled"};
  if (words[2] != "file" && words[2] != "container")
    throw ScriptError{"drive C: takes file or container"};
  WriteFile(driveC_->path() / words[3], hereText(words[2] == "container"));
}

void Player::removeFile(const std::vector<std::string>& words) {
  need(words, 2);
  // Taking the error code keeps remove from throwing, so a file that is already gone is no
  // mistake.
  std::error_code ignored;
  fs::remove(programHost_ / words[1], ignored);
}

void Player::setScreen(const std::vector<std::string>& words) {
  need(words, 3);
  platform_->display.setCurrent(Number(words[1]), Number(words[2]));
}

void Player::setBrowserEvents(const std::vector<std::string>& words) {
  need(words, 2);
  static const std::map<std::string, BrowserEvents> modes{{"at-once", BrowserEvents::AtOnce},
                                                          {"next-turn", BrowserEvents::NextTurn},
                                                          {"manual", BrowserEvents::Manual}};
  auto mode = modes.find(words[1]);
  if (mode == modes.end()) throw ScriptError{"browser events are at-once, next-turn or manual"};
  platform_->toolkit.setBrowserEvents(mode->second);
}

// Used for the first platform and for a restart, so both see the same drives and programWindows_
// stays valid. Mapping Z: to the root gives host folders outside drive C: a Windows path.
std::unique_ptr<HeadlessPlatform> Player::makePlatform() const {
  platform::DriveMap drives;
  drives.set('C', driveC_->path());
  drives.set('Z', "/");
  return std::make_unique<HeadlessPlatform>(std::move(drives));
}

void Player::start(const std::vector<std::string>&) {
  if (app_ && !ended()) throw ScriptError{"the program is running already"};
  if (app_) {
    // Read now, because the platform holding these settings is replaced below.
    const auto screen = platform_->display.current();
    const auto browserEvents = platform_->toolkit.browserEvents();
    // The program was built on the old platform, so it must be destroyed before that platform is.
    app_.reset();
    platform_ = makePlatform();
    platform_->display.setCurrent(screen.first, screen.second);
    platform_->toolkit.setBrowserEvents(browserEvents);
    // The records begin again with the new platform, and the counts of those already shown must go
    // back with them.
    messagesShown_ = flagsShown_ = programsShown_ = changesShown_ = soundsShown_ = 0;
  }
  app_ = std::make_unique<VeloraApp>(platform_->platform(), programWindows_);
  RegisterWindows(*app_);
  // While the program waits in a modal loop, the script goes on with its next command, which can
  // answer the box that is open. Both callbacks are set before Start so that they already work
  // during start-up.
  platform_->toolkit.setModalDriver([this] { return step(); });
  platform_->toolkit.setTurnObserver([this] {
    // The exchange empties fetchBlock_ before the block runs. Its commands can let further turns
    // happen, and these would otherwise start the same block again.
    if (fetchBlock_ && app_ && app_->state.DownloadBusy) runBlock(*std::exchange(fetchBlock_, {}));
  });
  app_->Start();
  platform_->toolkit.settle();
}

void Player::include(const std::vector<std::string>& words) {
  need(words, 2);
  std::ifstream file(scriptFolder_ / words[1], std::ios::binary);
  if (!file) throw ScriptError{"cannot read " + words[1]};
  std::vector<std::string> included;
  for (std::string text; std::getline(file, text);) {
    // The files are read in binary mode, so a CR is still there and would keep "end" from
    // matching.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    included.push_back(text);
  }
  // The cursor already stands behind the include line, so the new lines run next. An include among
  // them is again looked up from the main script's folder.
  lines_.insert(lines_.begin() + position_, included.begin(), included.end());
}

// --- helpers ------------------------------------------------------------

void Player::line(const std::string& text) {
  // The reverse of substitute: the real path and server address become placeholders again, which
  // keeps the output equal between runs with different temporary folders.
  std::string shown = ReplaceEvery(text, programWindows_, "{program}");
  // Tests the pointer instead of calling server(), which would start a server merely to print.
  if (server_) shown = ReplaceEvery(shown, server_->base(), "{server}");
  out_ << shown << "\n";
}

std::string Player::substitute(const std::string& text) {
  std::string result = ReplaceEvery(text, "{program}", programWindows_);
  // Looks for the placeholder first, so a script that never uses it starts no server here.
  if (result.find("{server}") != std::string::npos)
    result = ReplaceEvery(result, "{server}", server().base());
  return result;
}

platform::headless::LoopbackHttpServer& Player::server() {
  if (!server_) server_ = std::make_unique<platform::headless::LoopbackHttpServer>();
  return *server_;
}

// The count includes the command word: 2 means one argument.
void Player::need(const std::vector<std::string>& words, size_t count) {
  if (words.size() < count) throw ScriptError{words[0] + ": missing arguments"};
}

VeloraApp& Player::started() {
  if (!app_) throw ScriptError{"the program has not started"};
  return *app_;
}

// An unknown name is a mistake in the script and throws. A known window that is not loaded is a
// normal result: it is reported in the output and null is returned, which callers must expect.
platform::Window* Player::loadedWindow(const std::string& name) {
  WindowId id;
  if (!VeloraApp::windowIdOf(name, id)) throw ScriptError{"no window " + name};
  platform::Window* window = started().loaded(id);
  if (!window) line(name + ": not loaded");
  return window;
}

// Splits at the first dot, so "Main.Label(2)" looks for "Label(2)" in window Main. Null means that
// the reason has already been printed.
platform::Control* Player::anyControl(const std::string& address) {
  const size_t dot = address.find('.');
  if (dot == std::string::npos) throw ScriptError{"a control is named Window.Control: " + address};
  platform::Window* window = loadedWindow(address.substr(0, dot));
  if (!window) return nullptr;
  platform::Control* found = window->find(address.substr(dot + 1));
  if (!found) line(address + ": no such control");
  return found;
}

}  // namespace play

using play::Player;
using play::ScriptError;
namespace fs = std::filesystem;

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
  // The path is made absolute first, since a bare file name has an empty parent path.
  Player player(std::move(lines), fs::absolute(scriptPath).parent_path(), out);
  try {
    player.run();
  } catch (const ScriptError& error) {
    // Flushed first so that the output so far comes before the message when both streams go to the
    // same place.
    out.flush();
    err << scriptPath << ":" << player.lineNumber() << ": " << error.message << "\n";
    return 2;
  }
  return 0;
}

}  // namespace velora::tools
