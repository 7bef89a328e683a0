/*
 * Turns polylines into gestures that replay them as mouse events on a control's widget. Controls,
 * window and session are looked up when a gesture is checked or run, so it can join a walk before
 * its window is loaded. The gestures hold the run by reference, so it must outlive them.
 */
#include "driver/pointer_stroke.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "platform/qt/qt_input.h"

namespace velora::platform::qt::driver {
namespace {

// at in the control's design pixels; the widget shows them at the stage's scale.
void Send(QWidget& widget, double scale, QEvent::Type type, writing::TracePoint at,
          Qt::MouseButton button, Qt::MouseButtons held) {
  const QPointF local(at.x * scale, at.y * scale);
  QMouseEvent event(type, local, widget.mapToGlobal(local), button, held, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

}  // namespace

Walk::Gesture PointerStroke(DesktopRun& run, const std::string& window, const std::string& control,
                            const writing::Polyline& points) {
  auto widget = [&run, window, control]() -> QWidget* {
    Control* found = run.control(window, control);
    return found ? QtToolkit::widgetOf(*found) : nullptr;
  };
  return {[widget] { return widget() && widget()->isVisible(); },
          [&run, window, control, widget, points] {
            QWidget* board = widget();
            // Looked up again because the action runs from a later event than the check; front()
            // and back() also need at least one point.
            if (!board || points.empty()) return;
            const Control& found = *run.control(window, control);
            // Widget pixels per design pixel, used for both axes: a 600 wide widget for a 400 wide
            // control gives 1.5, so (10, 20) is sent at (15, 30). The max avoids dividing by zero.
            const double scale =
                board->width() / double(std::max(1, ToPixels(found.owner(), found.width())));
            auto send = [&](QEvent::Type type, writing::TracePoint at, Qt::MouseButton button,
                            Qt::MouseButtons held) { Send(*board, scale, type, at, button, held); };
            send(QEvent::MouseButtonPress, points.front(), Qt::LeftButton, Qt::LeftButton);
            // A move changes no button, so it names none but reports the left one as held. A
            // single point gives just press and release.
            for (size_t i = 1; i < points.size(); ++i)
              send(QEvent::MouseMove, points[i], Qt::NoButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, points.back(), Qt::LeftButton, Qt::NoButton);
          }};
}

frmTrace* TracingWindow(DesktopRun& run) {
  return static_cast<frmTrace*>(run.app().loaded(WindowId::frmTrace));
}

Walk::Gesture TraceStroke(DesktopRun& run,
                          std::function<writing::Polyline(const writing::TraceSession&)> made) {
  auto points = [&run, made] {
    frmTrace* window = TracingWindow(run);
    const writing::TraceSession* session = window ? window->session() : nullptr;
    return session ? made(*session) : writing::Polyline{};
  };
  // Points are made afresh on each call, so the stroke follows the session as it is then. Only the
  // action of PointerStroke is used here.
  return {
      [&run, points] { return TracingWindow(run) && !points().empty() && run.shown("frmTrace"); },
      [&run, points] { PointerStroke(run, "frmTrace", "P2", points()).action(); }};
}

Walk::Gesture TraceModelStroke(DesktopRun& run, int stroke, bool reversed) {
  return TraceStroke(run, [stroke, reversed](const writing::TraceSession& session) {
    // A missing stroke becomes an empty line, which keeps the gesture from being ready, so the
    // walk's wait runs out.
    return writing::ModelStrokePoints(session, stroke, reversed).value_or(writing::Polyline{});
  });
}

}  // namespace velora::platform::qt::driver
