// The play commands of the tracing window: pointer strokes, the window's model
// strokes, its state.
#include "tools/play/play_player.h"
#include "tools/play/play_trace.h"

namespace velora::tools::play {

void Player::stroke(const std::vector<std::string>& words) {
  need(words, 3);
  const auto points = PointList(words, 2);
  // One malformed point rejects the whole list, so no part of the stroke is sent.
  if (!points) throw ScriptError{"stroke takes points X,Y"};
  if (platform::Control* target = anyControl(words[1])) WritePointerStroke(*target, *points);
}

void Player::traceStroke(const std::vector<std::string>& words) {
  need(words, 2);
  // The cast relies on the name "frmTrace" standing for a window of that class.
  auto* window = static_cast<frmTrace*>(loadedWindow("frmTrace"));
  if (!window) return;
  const bool reversed = words.size() > 2 && words[2] == "reversed";
  // Without a session there are no strokes to look up, and that case ends in the same script error
  // as an unknown stroke number.
  const auto points =
      window->session() ? writing::ModelStrokePoints(*window->session(), Number(words[1]), reversed)
                        : std::nullopt;
  if (!points) throw ScriptError{"the tracing window has no stroke " + words[1]};
  // The model stroke goes through P2's mouse handlers, just as hand-written points do.
  WritePointerStroke(window->P2, *points);
}

void Player::printTrace(const std::vector<std::string>&) {
  if (auto* window = static_cast<frmTrace*>(loadedWindow("frmTrace")))
    for (const std::string& text : TraceReadout(*window)) line(text);
}

}  // namespace velora::tools::play
