#pragma once
// SIGTERM and SIGINT (kill, Ctrl+C) turned into a call from the event loop:
// the handler only writes a byte to a socket pair; a notifier on the other
// end runs the program's own close path, so it may do anything a click may.
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace velora::platform::qt {

class QuitSignals : public QObject {
 public:
  // Installs the handlers; onQuit runs from the event loop once per signal.
  explicit QuitSignals(std::function<void()> onQuit);
  // Puts the default handlers back.
  ~QuitSignals() override;
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  std::function<void()> onQuit_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace velora::platform::qt
