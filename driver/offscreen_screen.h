#pragma once
// The offscreen Qt platform's screen is 800 by 800 unless told otherwise; the
// courseware is laid out for 800 by 600. Before the QApplication is made:
// when the offscreen platform is asked for (or none), its screen gets this
// size in logical pixels (and device pixel ratio). Another platform (xcb on a real or virtual
// display) is left alone.
namespace velora::platform::qt::driver {

void UseOffscreenScreen(int widthPx, int heightPx, int devicePixelRatio = 1);

}  // namespace velora::platform::qt::driver
