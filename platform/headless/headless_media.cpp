/*
 * Gets a player's engine back as the recording type through a checked cast, so an engine of
 * another type gives null.
 */
#include "platform/headless/headless_media.h"

namespace velora::platform::headless {

HeadlessMediaEngine* EngineOf(MediaPlayer& player) {
  return dynamic_cast<HeadlessMediaEngine*>(player.engine());
}

}  // namespace velora::platform::headless
