/*
 * Fills one constant table with two functions that each make sure the Qt application exists before
 * touching fonts or a canvas, and hands that table out through a function with C linkage.
 */
#include "tools/canvas_module/glyph_canvas_module.h"

#include "platform/qt/canvas/display_fonts.h"
#include "platform/qt/canvas/gui_application.h"
#include "platform/qt/canvas/qt_canvas_surface.h"

namespace {

int LoadFonts(const char* folder) {
  velora::platform::qt::EnsureGuiApplication();
  return velora::platform::qt::LoadDisplayFonts(folder);
}

velora::platform::CanvasSurface* MakeCanvas(int widthPx, int heightPx) {
  velora::platform::qt::EnsureGuiApplication();
  return new velora::platform::qt::QtCanvasSurface(widthPx, heightPx);
}

const velora::tools::GlyphCanvasModule kModule{LoadFonts, MakeCanvas};

}  // namespace

extern "C" const velora::tools::GlyphCanvasModule* velora_glyph_canvas_module() { return &kModule; }
