// velora-display-guard WIDTH HEIGHT: started by Velora when it first changes
// the screen size. Waits until its standard input closes (Velora has ended,
// however it ended), then sets the screen back to WIDTH x HEIGHT.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/qt/xrandr_screen.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  // Out of Velora's process group: a Ctrl+C or a group kill that ends Velora
  // must leave the guard to do its work.
  setsid();
  signal(SIGINT, SIG_IGN);
  signal(SIGHUP, SIG_IGN);
  char byte;
  while (read(STDIN_FILENO, &byte, 1) > 0) {
  }
  velora::platform::qt::XRandrScreen screen;
  const auto now = screen.current();
  if (!now || (now->first == width && now->second == height)) return 0;
  return screen.set(width, height) ? 0 : 1;
}
