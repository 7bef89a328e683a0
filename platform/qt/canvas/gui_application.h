#pragma once
// Drawing text needs a QGuiApplication. Command-line users of the canvas (the
// stroke tool) call EnsureGuiApplication() first; it creates one on the
// offscreen platform unless the process already has an application.
namespace velora::platform::qt {

void EnsureGuiApplication();

}  // namespace velora::platform::qt
