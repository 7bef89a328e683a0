/*
 * Carries termination signals into the Qt event loop over a socket pair. The pair and its notifier
 * exist before the handlers are installed, and the default actions are back before the sockets
 * close, so the handler has a socket to write to.
 */
#include "platform/qt/quit_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace velora::platform::qt {
namespace {

// One pair for the process: a signal handler can reach only globals.
int gSignalSockets[2] = {-1, -1};

void OnSignal(int) {
  // write() may change errno, which the interrupted code may be about to read.
  const int saved = errno;
  const char byte = 1;
  if (write(gSignalSockets[0], &byte, 1) < 0) {
  }  // a full pipe already holds a request
  errno = saved;
}

void SetHandler(int signal, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, gSignalSockets) != 0)
    return;
  notifier_ = std::make_unique<QSocketNotifier>(gSignalSockets[1], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    char bytes[16];
    // Empties the socket, so signals that piled up lead to one onQuit_ call. Being non-blocking,
    // read() fails once nothing is left, which ends the loop.
    while (read(gSignalSockets[1], bytes, sizeof bytes) > 0) {
    }
    onQuit_();
  });
  SetHandler(SIGTERM, OnSignal);
  SetHandler(SIGINT, OnSignal);
}

QuitSignals::~QuitSignals() {
  if (!notifier_) return;
  SetHandler(SIGTERM, SIG_DFL);
  SetHandler(SIGINT, SIG_DFL);
  notifier_.reset();
  for (int& socket : gSignalSockets) {
    close(socket);
    socket = -1;
  }
}

}  // namespace velora::platform::qt
