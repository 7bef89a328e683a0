#pragma once
// Pointer strokes on the desktop: mouse events sent to a control's widget as
// a hand with a mouse, a pen tablet or a finger gives them (Qt turns tablet
// and touch input that no widget takes into these mouse events).
#include <functional>

#include "driver/desktop_run.h"
#include "writing/tracing_window.h"

namespace velora::platform::qt::driver {

// Button 1 pressed at the first point, moved through the others, released at
// the last; the points are in the control's pixels.
Walk::Gesture PointerStroke(DesktopRun& run, const std::string& window, const std::string& control,
                            const writing::Polyline& points);

// The tracing window, when it is loaded.
frmTrace* TracingWindow(DesktopRun& run);

// The tracing window's model stroke N written on its board (reversed: the
// other way round).
Walk::Gesture TraceModelStroke(DesktopRun& run, int stroke, bool reversed = false);

// A stroke on the tracing window's board made from its session when it is
// written (the model's strokes joined, a part of one).
Walk::Gesture TraceStroke(DesktopRun& run,
                          std::function<writing::Polyline(const writing::TraceSession&)> points);

}  // namespace velora::platform::qt::driver
