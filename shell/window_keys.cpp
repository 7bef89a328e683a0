#include "shell/window_keys.h"

#include "platform/types.h"

namespace velora::shell {

void CloseOnEscape(platform::Window& window, std::function<void()> close) {
  window.KeyPreview = [earlier = std::move(window.KeyPreview), close = std::move(close)](
                          int keyCode, int shift) {
    if (keyCode == platform::kKeyEscape) {
      const auto run = close;  // the window, and this handler, may be gone once it has run
      run();
      return true;
    }
    return earlier && earlier(keyCode, shift);
  };
}

}  // namespace velora::shell
