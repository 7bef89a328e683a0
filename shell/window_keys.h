#pragma once
// Keys that windows share: Escape closes a pop-up or a window.
#include <functional>

#include "platform/window.h"

namespace velora::shell {

// Escape pressed anywhere in window runs close; other keys go on to the
// window's earlier key preview, if any.
void CloseOnEscape(platform::Window& window, std::function<void()> close);

}  // namespace velora::shell
