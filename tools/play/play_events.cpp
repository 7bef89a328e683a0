// The events of a play run: what the learner does, what the movies and
// browsers raise, time, answers to boxes, audio failures, acting meanwhile.
#include <functional>
#include <map>
#include <utility>

#include "platform/browser.h"
#include "platform/headless/headless_browser.h"
#include "platform/headless/headless_media.h"
#include "platform/headless/headless_movie.h"
#include "platform/media_player.h"
#include "platform/movie_player.h"
#include "tools/play/play_player.h"
#include "tools/play/play_readout.h"
#include "tools/play/play_state_fields.h"

namespace velora::tools::play {

// The argument after the command is optional and defaults to empty text. If the address gives no
// movie player, nothing is raised.
void Player::movieCommand(const std::vector<std::string>& words) {
  need(words, 3);
  if (auto* movie = control<platform::MoviePlayer>(words[1], platform::ControlKind::MoviePlayer))
    movie->raiseFSCommand(words[2], words.size() > 3 ? words[3] : "");
}

// Raises the event on the control itself and reports what its handler decided; follow goes through
// the headless engine instead.
void Player::beforeNavigate(const std::vector<std::string>& words) {
  need(words, 3);
  if (auto* browser = control<platform::Browser>(words[1], platform::ControlKind::Browser)) {
    const bool cancelled = browser->raiseBeforeNavigate(words[2]);
    line(words[1] + " before-navigate " + Quote(words[2]) + ": " +
         (cancelled ? "cancelled" : "allowed"));
  }
}

void Player::documentComplete(const std::vector<std::string>& words) {
  need(words, 2);
  // Without an address in the script, the browser's current location is reported as the finished
  // document.
  if (auto* browser = control<platform::Browser>(words[1], platform::ControlKind::Browser))
    browser->raiseDocumentComplete(words.size() > 2 ? words[2] : browser->locationURL());
}

void Player::follow(const std::vector<std::string>& words) {
  need(words, 3);
  if (auto* browser = control<platform::Browser>(words[1], platform::ControlKind::Browser)) {
    const bool cancelled = platform::headless::EngineOf(*browser)->follow(words[2]);
    line(words[1] + " follow " + Quote(words[2]) + ": " + (cancelled ? "cancelled" : "allowed"));
  }
}

// Runs the Click handler alone, with no MouseDown or MouseUp around it; a control without a
// handler is passed over silently.
void Player::click(const std::vector<std::string>& words) {
  need(words, 2);
  if (platform::Control* target = anyControl(words[1]))
    if (target->Click) target->Click();
}

void Player::hover(const std::vector<std::string>& words) {
  need(words, 2);
  // A name without a dot means a window, one with a dot a control in a window. Both get a move at
  // 1,1 with no button held.
  if (words[1].find('.') == std::string::npos) {
    if (platform::Window* window = loadedWindow(words[1]))
      if (window->MouseMove) window->MouseMove(0, 0, 1, 1);
    return;
  }
  if (platform::Control* target = anyControl(words[1]))
    if (target->MouseMove) target->MouseMove(0, 0, 1, 1);
}

void Player::mouse(const std::vector<std::string>& words) {
  need(words, 5);
  platform::Control* target = anyControl(words[2]);
  if (!target) return;
  const int button = words.size() > 5 ? Number(words[5]) : 1;
  const double x = Number(words[3]), y = Number(words[4]);
  // Points at the chosen handler slot, so one call serves all three events. "mouse down CONTROL 10
  // 20" calls MouseDown(1, 0, 10, 20), as the button defaults to 1.
  std::function<void(int, int, double, double)>* event = nullptr;
  if (words[1] == "down") event = &target->MouseDown;
  else if (words[1] == "move") event = &target->MouseMove;
  else if (words[1] == "up") event = &target->MouseUp;
  else throw ScriptError{"mouse takes down, move or up"};
  if (*event) (*event)(button, 0, x, y);
}

// Sends down and then up at the same point, but no Click. The coordinates count only as a pair:
// with X alone, both stay 0.
void Player::press(const std::vector<std::string>& words) {
  need(words, 2);
  platform::Control* target = anyControl(words[1]);
  if (!target) return;
  const double x = words.size() > 3 ? Number(words[2]) : 0;
  const double y = words.size() > 3 ? Number(words[3]) : 0;
  if (target->MouseDown) target->MouseDown(1, 0, x, y);
  if (target->MouseUp) target->MouseUp(1, 0, x, y);
  // Any kind of control can be pressed, hence the dynamic cast; a movie's engine gets the press
  // after the two handlers have run.
  if (auto* movie = dynamic_cast<platform::MoviePlayer*>(target))
    if (auto* engine = platform::headless::EngineOf(*movie)) engine->press();
}

void Player::key(const std::vector<std::string>& words) {
  need(words, 3);
  if (platform::Control* target = anyControl(words[1]))
    if (target->KeyDown) target->KeyDown(Number(words[2]), 0);
}

void Player::type(const std::vector<std::string>& words) {
  need(words, 3);
  platform::Control* target = anyControl(words[1]);
  if (!target) return;
  if (target->kind() != platform::ControlKind::TextBox)
    throw ScriptError{words[1] + " is not a text box"};
  // Change runs after each character, as with real typing: "abc" raises it three times, with one,
  // two and three characters added. The caption is read afresh each time, so what a handler did to
  // it is kept.
  for (char c : words[2]) {
    target->setCaption(target->caption() + c);
    if (target->Change) target->Change();
  }
}

void Player::focus(const std::vector<std::string>& words) {
  need(words, 2);
  if (platform::Window* window = loadedWindow(words[1])) window->setFocus();
}

void Player::blur(const std::vector<std::string>& words) {
  need(words, 2);
  if (platform::Window* window = loadedWindow(words[1])) platform_->toolkit.blur(*window);
}

// A window without a control box or border has nothing to click, which is printed and not treated
// as an error. A CloseBox handler takes the place of hiding, so the window is hidden here only if
// none is set.
void Player::closeBox(const std::vector<std::string>& words) {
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

void Player::advance(const std::vector<std::string>& words) {
  need(words, 2);
  platform_->toolkit.advance(Number(words[1]));
}

void Player::events(const std::vector<std::string>&) { platform_->toolkit.doEvents(); }

void Player::answer(const std::vector<std::string>& words) {
  need(words, 2);
  platform_->toolkit.answerNextMessage(Number(words[1]));
}

// The flag tells an answered box from a cancelled one: input passes true with the text,
// inputCancel false with empty text.
void Player::input(const std::vector<std::string>& words) {
  need(words, 2);
  platform_->toolkit.answerNextInput(true, words[1]);
}

void Player::inputCancel(const std::vector<std::string>&) {
  platform_->toolkit.answerNextInput(false, "");
}

void Player::audio(const std::vector<std::string>& words) {
  need(words, 4);
  if (words[1] != "fail" || (words[2] != "open" && words[2] != "record" && words[2] != "play"))
    throw ScriptError{"audio takes fail open|record|play CODE"};
  // The code is passed on as unsigned 32 bits, so -1 in a script becomes 4294967295.
  platform_->audio.failNext(words[2], static_cast<uint32_t>(Number(words[3])));
}

void Player::duringOpen(const std::vector<std::string>& words) {
  need(words, 2);
  auto* player = control<platform::MediaPlayer>(words[1], platform::ControlKind::MediaPlayer);
  // The block is read before the player is tested. Otherwise, with no such player, its lines would
  // be left in the script and run as ordinary steps.
  std::vector<std::string> block = blockLines();
  if (!player) return;
  // The callback owns the block, as it can run after this method has returned; it also holds this
  // Player, which must still exist then.
  platform::headless::EngineOf(*player)->runWhileOpening(
      [this, block = std::move(block)] { runBlock(block); });
}

// Only stores the block; a second duringFetch replaces the first one's lines.
void Player::duringFetch(const std::vector<std::string>&) { fetchBlock_ = blockLines(); }

// Runs the block by putting it in place of the script's lines and stepping until it ends, then
// restores the lines and the position. The outer script can be in the middle of a step when this
// happens, and blocks can nest, since each call keeps its own saved pair. The block is copied, so
// the caller's stays intact.
void Player::runBlock(const std::vector<std::string>& block) {
  std::vector<std::string> outer = std::exchange(lines_, block);
  const size_t outerPosition = std::exchange(position_, 0);
  while (step()) {
  }
  lines_ = std::move(outer);
  position_ = outerPosition;
}

// A field or value that WriteStateField refuses is a script error, not a printed line.
void Player::set(const std::vector<std::string>& words) {
  need(words, 3);
  if (!WriteStateField(started().state, words[1], words[2]))
    throw ScriptError{"cannot set " + words[1] + " to " + words[2]};
}

}  // namespace velora::tools::play
