/*
 * Turns the state of live controls and windows into the text a play script prints. A control
 * property is looked up by name in a table of readers, while a window property goes through a
 * chain of name tests. Both paths answer nullopt when the name does not apply, which keeps "no
 * such property" apart from an empty value such as "". Captions, flags and colours share the same
 * three formatting functions, so they look alike for controls and windows. Two further functions
 * name the properties to show when a script asks for no particular one.
 */
#include "tools/play/play_readout.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "platform/browser.h"
#include "platform/headless/headless_browser.h"
#include "platform/headless/headless_media.h"
#include "platform/headless/headless_movie.h"
#include "platform/media_player.h"
#include "platform/movie_player.h"
#include "platform/timer.h"

namespace velora::tools {

using platform::Control;
using platform::ControlKind;

namespace {

// The separator goes before an item unless it is the first, so a and b give ["a", "b"] and an
// empty list gives []. Quoting the items keeps a comma inside one of them from looking like a
// separator.
std::string QuotedList(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + Quote(items[i]);
  return out + "]";
}

using Getter = std::function<std::optional<std::string>(Control&)>;

// Adapts a reader of one control type to the common Getter signature. The kind is compared before
// the static_cast, which is valid only for an object of that type; "movie" asked of a timer
// therefore yields nullopt and the reader never runs.
template <class T>
Getter Of(ControlKind kind, std::function<std::string(T&)> read) {
  return [kind, read](Control& control) -> std::optional<std::string> {
    if (control.kind() != kind) return std::nullopt;
    return read(static_cast<T&>(control));
  };
}

// The table is built on the first call and shared afterwards. Entries that take a plain Control
// answer for any kind, those wrapped in Of for a single kind. A new property needs an entry here,
// and one in DefaultProperties if it should show unasked.
const std::map<std::string, Getter>& Getters() {
  using namespace platform;
  using headless::EngineOf;
  static const std::map<std::string, Getter> getters{
      {"visible", [](Control& c) { return Flag(c.visible()); }},
      {"enabled", [](Control& c) { return Flag(c.enabled()); }},
      {"caption", [](Control& c) { return Quote(c.caption()); }},
      {"tag", [](Control& c) { return Quote(c.tag()); }},
      {"forecolour", [](Control& c) { return HexColour(c.foreColour()); }},
      {"backcolour", [](Control& c) { return HexColour(c.backColour()); }},
      {"transparent", [](Control& c) { return Flag(c.transparent()); }},
      {"tooltip", [](Control& c) { return Quote(c.toolTip()); }},
      {"picture", [](Control& c) { return Quote(c.picture()); }},
      {"font",
       [](Control& c) {
         // %g drops trailing zeros, so a size of 8.25 prints as 8.25 and 12 prints as 12, after
         // the quoted font name.
         char size[32];
         std::snprintf(size, sizeof size, "%g", c.font().size);
         return Quote(c.font().name) + " " + size;
       }},
      {"position",
       [](Control& c) {
         return std::to_string(c.left()) + "," + std::to_string(c.top()) + "," +
                std::to_string(c.width()) + "," + std::to_string(c.height());
       }},
      {"location",
       Of<Browser>(ControlKind::Browser, [](Browser& b) { return Quote(b.locationURL()); })},
      {"navigations",
       Of<Browser>(ControlKind::Browser,
                   [](Browser& b) { return QuotedList(EngineOf(b)->navigations()); })},
      {"movie",
       Of<MoviePlayer>(ControlKind::MoviePlayer, [](MoviePlayer& m) { return Quote(m.movie()); })},
      {"loads", Of<MoviePlayer>(ControlKind::MoviePlayer,
                                [](MoviePlayer& m) { return QuotedList(EngineOf(m)->loads()); })},
      {"playing", Of<MoviePlayer>(ControlKind::MoviePlayer,
                                  [](MoviePlayer& m) { return Flag(EngineOf(m)->playing()); })},
      {"loop",
       Of<MoviePlayer>(ControlKind::MoviePlayer, [](MoviePlayer& m) { return Flag(m.loop()); })},
      {"menu",
       Of<MoviePlayer>(ControlKind::MoviePlayer, [](MoviePlayer& m) { return Flag(m.menu()); })},
      {"frame",
       Of<MoviePlayer>(ControlKind::MoviePlayer,
                       [](MoviePlayer& m) { return std::to_string(EngineOf(m)->frame()); })},
      {"ready", Of<MoviePlayer>(ControlKind::MoviePlayer,
                                [](MoviePlayer& m) { return std::to_string(m.readyState()); })},
      {"background",
       Of<MoviePlayer>(ControlKind::MoviePlayer,
                       [](MoviePlayer& m) { return HexColour(m.backgroundColour()); })},
      {"calls", Of<MediaPlayer>(ControlKind::MediaPlayer,
                                [](MediaPlayer& p) { return QuotedList(EngineOf(p)->calls()); })},
      {"on", Of<Timer>(ControlKind::Timer, [](Timer& t) { return Flag(t.isEnabled()); })},
      {"interval",
       Of<Timer>(ControlKind::Timer, [](Timer& t) { return std::to_string(t.interval()); })},
      {"items",
       [](Control& c) -> std::optional<std::string> {
         // Asks by type instead of by kind, so any control derived from ListControl answers; for
         // others the cast gives null and the property does not exist.
         auto* list = dynamic_cast<ListControl*>(&c);
         if (!list) return std::nullopt;
         return std::to_string(list->items().size());
       }},
      {"listindex",
       [](Control& c) -> std::optional<std::string> {
         auto* list = dynamic_cast<ListControl*>(&c);
         if (!list) return std::nullopt;
         return std::to_string(list->listIndex());
       }},
  };
  return getters;
}

}  // namespace

std::string Quote(const std::string& text) {
  std::string out = "\"";
  // The unsigned type matters: where char is signed, byte E9 would be negative, count as below 32
  // and be printed by %X as FFFFFFE9.
  for (unsigned char c : text) {
    if (c == '"') {
      out += "\\\"";
    } else if (c < 32 || c > 126) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Flag(bool value) { return value ? "true" : "false"; }

// The mask keeps the low 24 bits, which guarantees six digits and fits the buffer with its closing
// zero: 255 prints as 0000FF, and 0x80000005 as 000005.
std::string HexColour(platform::Colour colour) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%06X", colour & 0xFFFFFF);
  return hex;
}

// There are two ways to nullopt: the name is not in the table, or its reader refuses this kind of
// control.
std::optional<std::string> ControlProperty(Control& control, const std::string& name) {
  auto found = Getters().find(name);
  if (found == Getters().end()) return std::nullopt;
  return found->second(control);
}

std::optional<std::string> WindowProperty(const platform::Window& window, const std::string& name,
                                          const platform::Screen& screen) {
  using platform::BorderStyle;
  using platform::WindowState;
  auto box = [](int left, int top, int width, int height) {
    return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(width) + "," +
           std::to_string(height);
  };
  if (name == "position") return box(window.left(), window.top(), window.width(), window.height());
  if (name == "pixels") {
    // The lower bound of 1 avoids a division by zero on a screen without a scale. The division
    // drops fractions: at 15 twips per pixel, a left of 528 gives pixel 35.
    const int tx = std::max(screen.twipsPerPixelX, 1), ty = std::max(screen.twipsPerPixelY, 1);
    return box(window.left() / tx, window.top() / ty, window.width() / tx, window.height() / ty);
  }
  if (name == "border") {
    // There is no default case, so a value outside the listed ones leaves the switch, matches none
    // of the later names and ends as nullopt.
    switch (window.border()) {
      case BorderStyle::None:
        return "none";
      case BorderStyle::FixedSingle:
        return "fixed-single";
      case BorderStyle::Sizable:
        return "sizable";
      case BorderStyle::FixedDialog:
        return "fixed-dialog";
      case BorderStyle::FixedToolWindow:
        return "fixed-tool-window";
    }
  }
  if (name == "state") {
    switch (window.state()) {
      case WindowState::Normal:
        return "normal";
      case WindowState::Minimized:
        return "minimized";
      case WindowState::Maximized:
        return "maximized";
    }
  }
  if (name == "taskbar") return Flag(window.showInTaskbar());
  if (name == "topmost") return Flag(window.topmost());
  if (name == "closebox") return Flag(window.controlBox());
  if (name == "caption") return Quote(window.caption());
  if (name == "backcolour") return HexColour(window.backColour());
  if (name == "icon") return Quote(window.icon());
  return std::nullopt;
}

// Kept by hand in step with WindowProperty: a name listed here without a test there would give
// nullopt.
const std::vector<std::string>& WindowPropertyNames() {
  static const std::vector<std::string> names{"position",   "pixels",  "border",   "state",
                                              "taskbar",    "topmost", "closebox", "caption",
                                              "backcolour", "icon"};
  return names;
}

// Names returned for a kind must be ones its readers accept. The default case serves the remaining
// kinds and so uses only properties that are read from a plain Control.
std::vector<std::string> DefaultProperties(const Control& control) {
  switch (control.kind()) {
    case ControlKind::Browser:
      return {"visible", "position", "location"};
    case ControlKind::MoviePlayer:
      return {"visible", "movie", "playing"};
    case ControlKind::MediaPlayer:
      return {"calls"};
    case ControlKind::Timer:
      return {"on", "interval"};
    default:
      return {"visible", "caption", "backcolour", "forecolour", "position", "tag"};
  }
}

}  // namespace velora::tools
