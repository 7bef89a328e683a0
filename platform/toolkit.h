#pragma once
// The window toolkit: what every window relies on besides its own controls.
// Two siblings implement it: platform/headless (virtual clock, records
// everything) and platform/qt (the real desktop). Nothing above platform/
// names either of them.
#include <functional>
#include <memory>
#include <string>

#include "platform/label_metrics.h"
#include "platform/message_box.h"
#include "platform/types.h"
#include "platform/window.h"

namespace velora::platform {

class Toolkit : public MessageBoxes {
 public:
  // Gives a new window its peer (null: none, headless).
  virtual std::unique_ptr<WindowPeer> createWindowPeer(Window& window) = 0;
  // Gives a new control what its kind needs: a peer, and for timers, browsers,
  // movie and media players and picture boxes their engine or surface.
  virtual void attach(Control& control) = 0;

  // "Let pending window events run" (DoEvents): runs what is queued now,
  // including due timer ticks, then returns.
  virtual void doEvents() = 0;
  // Queues a task for a later turn of the event loop.
  virtual void post(std::function<void()> task) = 0;
  // Runs a nested event loop while window is shown modally; returns when it
  // is hidden or unloaded (a window unloads by being destroyed: use
  // Window::showModal, which keeps the loop safe from that).
  virtual void runModal(Window& window, const std::shared_ptr<bool>& alive) = 0;

  // The size a label sized to its text takes in the font; with wrapWidthPx > 0
  // the text wraps at that width (the label keeps the width and grows in
  // height). Defaults to fixed metrics (label_metrics.h).
  virtual TextSize labelTextSize(const std::string& text, const Font& font, int wrapWidthPx) const {
    return EstimateLabelSize(text, font, wrapWidthPx);
  }

  // A line saying how far a download under way has come, shown over the
  // window in front (the one that waits) and painted at once, without running
  // any other event; "" takes it away.
  virtual void showProgress(const std::string& text) = 0;
  // A line for whoever looks after the program (the desktop's stderr).
  virtual void writeDiagnostic(const std::string& line) = 0;

  virtual void setMousePointer(int pointer) = 0;
  virtual int mousePointer() const = 0;
  virtual Screen screen() const = 0;

  // End the program: no further events are handled; the event loop returns.
  virtual void quit() = 0;
  virtual bool quitting() const = 0;
};

}  // namespace velora::platform
