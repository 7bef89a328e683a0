#pragma once
// The tracing window for velora-tool play: pointer strokes given as point
// lists, the window's own model strokes, and its state as text.
#include <string>
#include <vector>

#include "platform/control.h"
#include "writing/tracing_window.h"

namespace velora::tools {

// "X,Y" words from words[from] on; nullopt at the first word that is not one.
std::optional<writing::Polyline> PointList(const std::vector<std::string>& words, size_t from);

// A pointer stroke on the control: button 1 down at the first point, moved
// through the others, up at the last.
void WritePointerStroke(platform::Control& target, const writing::Polyline& points);

// Lines such as
//   trace "\xC8\xC7\xC8": 5 strokes, 2 written, next 2, 1 right at the first try
//   trace last: wrong direction, stroke 0, hint
//   trace hinting: no
std::vector<std::string> TraceReadout(const frmTrace& window);

}  // namespace velora::tools
