// What a play run prints: controls, windows, state, canvases, the records
// of the platform, files and settings.
#include <map>

#include "platform/formats/ini_file.h"
#include "shaping/shaping.h"
#include "shell/loading_flags.h"
#include "tools/play/play_canvas.h"
#include "tools/play/play_event_log.h"
#include "tools/play/play_player.h"
#include "tools/play/play_readout.h"
#include "tools/play/play_state_fields.h"
#include "tools/play/play_window_fields.h"

namespace velora::tools::play {

// The second word is looked up as a report name first and taken as a control address only if that
// fails. A report gets the whole word list, so its own arguments start at words[2]. For a control,
// the remaining words name properties, and an unknown one is printed as such without ending the
// run.
void Player::print(const std::vector<std::string>& words) {
  need(words, 2);
  static const std::map<std::string, Handler> reports{
      {"window", &Player::printWindow},     {"state", &Player::printState},
      {"messages", &Player::printMessages}, {"flags", &Player::printFlags},
      {"programs", &Player::printPrograms}, {"display", &Player::printDisplay},
      {"file", &Player::printFile},         {"folder", &Player::printFolder},
      {"clock", &Player::printClock},       {"ended", &Player::printEnded},
      {"ini", &Player::printIni},           {"canvas", &Player::printCanvas},
      {"sound", &Player::printSound},       {"events", &Player::printEvents},
      {"flag", &Player::printFlag},         {"trace", &Player::printTrace},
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

// With property names it prints a line for each; without them, one line of flags.
void Player::printWindow(const std::vector<std::string>& words) {
  need(words, 3);
  platform::Window* window = loadedWindow(words[2]);
  if (!window) return;
  if (words.size() > 3) {
    std::vector<std::string> names(words.begin() + 3, words.end());
    // "all" is expanded only when it stands alone; next to other names it is looked up as a
    // property.
    if (names == std::vector<std::string>{"all"}) names = WindowPropertyNames();
    for (const std::string& name : names) {
      const auto value = WindowProperty(*window, name, platform_->toolkit.screen());
      line(words[2] + "." + name + " = " + value.value_or("(no such property)"));
    }
    return;
  }
  // Visibility and the enabled state are always given, focus and modality only when they hold, as
  // in "Form1: visible enabled focused".
  std::string flags = std::string(window->visible() ? "visible" : "hidden") +
                      (window->enabled() ? " enabled" : " disabled");
  if (window->hasFocus()) flags += " focused";
  if (window->modal()) flags += " modal";
  line(words[2] + ": " + flags);
}

// Returns null both when the control is not found and when it has no surface, so callers need only
// stop. A box that has a surface but is still unfilled is returned and reads as its back colour.
platform::PictureBox* Player::pictureBox(const std::string& address) {
  auto* box = control<platform::PictureBox>(address, platform::ControlKind::PictureBox);
  if (box && !box->surface()) {
    line(address + ": no canvas");
    return nullptr;
  }
  return box;
}

void Player::printCanvas(const std::vector<std::string>& words) {
  need(words, 3);
  // Either no rectangle or a full one: four to six words are refused.
  if (words.size() != 3 && words.size() != 7)
    throw ScriptError{"print canvas takes CONTROL and optionally X Y W H"};
  platform::PictureBox* box = pictureBox(words[2]);
  if (!box) return;
  if (words.size() == 3) {
    line("canvas " + words[2] + " " + CanvasDigest(*box));
    return;
  }
  const int x = Number(words[3]), y = Number(words[4]), w = Number(words[5]), h = Number(words[6]);
  // The product is taken in 64 bits, since 100,000 x 100,000 would overflow an int and could slip
  // under the limit. 1000 x 1000 is just allowed, and an empty rectangle passes too.
  if (w < 0 || h < 0 || static_cast<int64_t>(w) * h > 1'000'000)
    throw ScriptError{"print canvas: the rectangle must be 0 to a million pixels"};
  line("canvas " + words[2] + " " + std::to_string(x) + "," + std::to_string(y) + " " +
       std::to_string(w) + "x" + std::to_string(h) + ":");
  for (const std::string& row : CanvasRows(*box, x, y, w, h)) line("  " + row);
}

void Player::save(const std::vector<std::string>& words) {
  need(words, 4);
  if (words[1] != "canvas") throw ScriptError{"save takes canvas CONTROL FILE"};
  platform::PictureBox* box = pictureBox(words[2]);
  // A relative file name is taken from the script's folder, an absolute one as it stands. A
  // missing canvas saves nothing and the run goes on, but a failed write is a script error.
  if (box && !SaveCanvasPng(*box, scriptFolder_ / words[3]))
    throw ScriptError{"cannot write " + words[3]};
}

// soundsShown_ counts the commands already printed, so each report shows only what is new and a
// second one straight after says "none". The counter is separate from that of printEvents, so a
// sound can appear in both reports.
void Player::printSound(const std::vector<std::string>&) {
  const auto& sent = platform_->audio.sent();
  if (sent.size() == soundsShown_) line("sound: none");
  for (; soundsShown_ < sent.size(); ++soundsShown_) line(SoundLine(sent[soundsShown_]));
}

void Player::printEvents(const std::vector<std::string>&) {
  const auto events = EventsAfter(*platform_, app_.get(), eventsShownUpTo_);
  if (events.empty()) line("events: none");
  for (const LoggedEvent& event : events) {
    line(event.line);
    // Events come sorted, so after the loop this holds the highest order printed, and the next
    // report starts behind it.
    eventsShownUpTo_ = event.order;
  }
}

void Player::printFlag(const std::vector<std::string>& words) {
  need(words, 3);
  // Serves as the default for a key that does not exist, so a flag written with empty text still
  // prints as " = " and not as never written.
  static const std::string kUnset = "\x01unset";
  const std::string value = platform_->settings.getSetting(shell::kFlagApplication,
                                                           shell::kFlagSection, words[2], kUnset);
  line("flag " + words[2] + (value == kUnset ? ": never written" : " = " + value));
}

// Each name is tried as a table, then as a window field, then as a plain state field. An unknown
// name is a script error, but the lines for the names before it have been printed by then.
void Player::printState(const std::vector<std::string>& words) {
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

// Covers input boxes as well as messages, in the order shown, and only those since the last such
// report.
void Player::printMessages(const std::vector<std::string>&) {
  const auto& boxes = platform_->toolkit.boxes();
  if (boxes.size() == messagesShown_) line("messages: none");
  for (; messagesShown_ < boxes.size(); ++messagesShown_) {
    line(BoxLine(boxes[messagesShown_]));
  }
}

// Prints other settings too, not just loading flags, and a line for each write: a key written
// twice since the last report appears twice.
void Player::printFlags(const std::vector<std::string>&) {
  const auto& writes = platform_->settings.writes();
  if (writes.size() == flagsShown_) line("flags: none");
  for (; flagsShown_ < writes.size(); ++flagsShown_) line(FlagLine(writes[flagsShown_]));
}

void Player::printPrograms(const std::vector<std::string>&) {
  const auto& runs = platform_->programs.runs();
  if (runs.size() == programsShown_) line("programs: none");
  for (; programsShown_ < runs.size(); ++programsShown_) line(ProgramLine(runs[programsShown_]));
}

// Prints the changes since the last report and then the current size in every case, so no "none"
// line is needed.
void Player::printDisplay(const std::vector<std::string>&) {
  const auto& changes = platform_->display.changes();
  for (; changesShown_ < changes.size(); ++changesShown_)
    line(DisplayChangeLine(changes[changesShown_]));
  const auto current = platform_->display.current();
  line("display " + std::to_string(current.first) + "x" + std::to_string(current.second));
}

void Player::printFile(const std::vector<std::string>& words) {
  need(words, 3);
  // Hidden files count as existing.
  const bool there = platform_->files.exists(words[2], platform::Visibility::IncludingHidden);
  line("file " + words[2] + ": " + (there ? "exists" : "missing"));
  // The content is added only when the word "text" follows; a file that cannot be read shows as
  // empty text.
  if (there && words.size() > 3 && words[3] == "text")
    line("  " + Quote(platform_->files.readAll(words[2]).value_or("")));
}

void Player::printFolder(const std::vector<std::string>& words) {
  need(words, 3);
  line("folder " + words[2] + ": " +
       (platform_->files.folderExists(words[2]) ? "exists" : "missing"));
}

// The words are file, section and key; the file is not repeated in the output.
void Player::printIni(const std::vector<std::string>& words) {
  need(words, 5);
  line("ini " + words[3] + "\\" + words[4] + " = " +
       Quote(ReadIniValue(platform_->files, words[2], words[3], words[4])));
}

void Player::printClock(const std::vector<std::string>&) {
  line("clock " + std::to_string(platform_->toolkit.now()));
}

void Player::printEnded(const std::vector<std::string>&) {
  line(ended() ? "ended: yes" : "ended: no");
}

// Compares one property with the expected text and prints "ok" or "FAILED"; a mismatch does not
// end the run. The word "shaped" as expected value is a keyword: the next word is then run through
// ShapeForFont before the comparison.
void Player::check(const std::vector<std::string>& words) {
  need(words, 4);
  platform::Control* target = anyControl(words[1]);
  if (!target) return;
  std::string expected = words[3];
  if (expected == "shaped") {
    need(words, 5);
    expected = Quote(shaping::ShapeForFont(words[4]));
  } else if (words[2] == "caption" || words[2] == "tag" || words[2] == "tooltip") {
    // These properties are compared in quoted form, so the expected text is quoted to match;
    // others, such as numbers, are compared as written.
    expected = Quote(expected);
  }
  const std::optional<std::string> actual = ControlProperty(*target, words[2]);
  const std::string name = words[1] + "." + words[2];
  // A property that does not exist is an empty optional, which equals no text, so the check fails
  // even when empty text is expected.
  if (actual == expected) line("ok " + name);
  else
    line("FAILED " + name + " = " + actual.value_or("(no such property)") + ", expected " +
         expected);
}

void Player::echo(const std::vector<std::string>& words) {
  std::string text;
  // Starts after the command word and puts one space between words; echo alone prints an empty
  // line.
  for (size_t i = 1; i < words.size(); ++i) text += (i > 1 ? " " : "") + words[i];
  line(text);
}

}  // namespace velora::tools::play
