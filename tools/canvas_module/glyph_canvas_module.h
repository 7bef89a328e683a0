#pragma once
// The desktop's canvas code as a module that velora-tool loads only for the
// commands that draw glyphs, so that its other commands start without Qt.
#include "platform/canvas.h"

namespace velora::tools {

struct GlyphCanvasModule {
  // Makes the display fonts of a folder drawable; the number of fonts loaded.
  int (*loadFonts)(const char* folder);
  // A canvas of the desktop's drawing code; the caller owns it.
  platform::CanvasSurface* (*makeCanvas)(int widthPx, int heightPx);
};

// The name of the module file, beside velora-tool.
inline constexpr const char* kGlyphCanvasModuleFile = "velora-tool-canvas.so";

}  // namespace velora::tools

extern "C" const velora::tools::GlyphCanvasModule* velora_glyph_canvas_module();
