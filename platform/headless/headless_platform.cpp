/*
 * Wires the headless parts into one platform: the audio device reads the toolkit's virtual clock,
 * and movie readiness is looked up in the file layer.
 */
#include "platform/headless/headless_platform.h"

#include "platform/headless/headless_canvas.h"

namespace velora::platform::headless {

// The lambdas here and below capture this, so the object must stay at one address while they are
// in use.
HeadlessPlatform::HeadlessPlatform(DriveMap drives, int widthPx, int heightPx)
    : files(std::move(drives)),
      display(toolkit, widthPx, heightPx),
      audio([this] { return toolkit.now(); }),
      platform_{toolkit, files, http, settings, display, programs, audio} {
  toolkit.setMovieProbe(
      [this](const std::string& path) { return files.exists(path, Visibility::IncludingHidden); });
  toolkit.setCanvasFactory([] { return std::make_unique<HeadlessCanvas>(); });
}

HeadlessPlatform::~HeadlessPlatform() = default;

}  // namespace velora::platform::headless
