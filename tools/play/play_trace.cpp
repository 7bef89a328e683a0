/*
 * Turns script words into pointer strokes and the tracing window's state into printable lines.
 * PointList checks and converts the words, and WritePointerStroke replays the resulting points
 * through a control's mouse handlers. TraceReadout goes the other way and just reads the window
 * and its session.
 */
#include "tools/play/play_trace.h"

#include <charconv>

#include "tools/play/play_readout.h"

namespace velora::tools {
namespace {

std::optional<double> NumberOf(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used: "12.5" passes, while "12px", an empty text or a number out of
  // range does not.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<writing::Polyline> PointList(const std::vector<std::string>& words, size_t from) {
  writing::Polyline points;
  for (size_t i = from; i < words.size(); ++i) {
    const size_t comma = words[i].find(',');
    if (comma == std::string::npos) return std::nullopt;
    auto x = NumberOf(std::string_view(words[i]).substr(0, comma));
    // Everything after the first comma has to be one number, so "1,2,3" is refused because "2,3"
    // is not.
    auto y = NumberOf(std::string_view(words[i]).substr(comma + 1));
    if (!x || !y) return std::nullopt;
    points.push_back({*x, *y});
  }
  // A returned list has at least one point, which WritePointerStroke needs for front() and back().
  if (points.empty()) return std::nullopt;
  return points;
}

// Points must not be empty. A single point gives down and up at the same place without a move;
// with more, the last point gets both a move and the release. Handlers that are not set are
// skipped.
void WritePointerStroke(platform::Control& target, const writing::Polyline& points) {
  if (target.MouseDown) target.MouseDown(1, 0, points.front().x, points.front().y);
  for (size_t i = 1; i < points.size(); ++i)
    if (target.MouseMove) target.MouseMove(1, 0, points[i].x, points[i].y);
  if (target.MouseUp) target.MouseUp(1, 0, points.back().x, points.back().y);
}

std::vector<std::string> TraceReadout(const frmTrace& window) {
  const writing::TraceSession* session = window.session();
  if (!session) return {"trace: nothing traced"};
  int written = 0;
  for (size_t i = 0; i < session->strokes().size(); ++i) written += session->written(int(i));
  const int next = session->expected();
  std::vector<std::string> lines{"trace " + Quote(window.text()) + ": " +
                                 std::to_string(session->strokes().size()) + " strokes, " +
                                 std::to_string(written) + " written, " +
                                 (next < 0 ? "done" : "next " + std::to_string(next)) + ", " +
                                 std::to_string(session->score()) + " right at the first try"};
  if (const auto& last = window.lastCheck())
    lines.push_back(std::string("trace last: ") + writing::StrokeVerdictName(last->verdict) +
                    ", stroke " + std::to_string(last->stroke) +
                    (last->firstTry ? ", first try" : "") + (last->hint ? ", hint" : ""));
  lines.push_back(std::string("trace hinting: ") + (window.hinting() ? "yes" : "no"));
  return lines;
}

}  // namespace velora::tools
