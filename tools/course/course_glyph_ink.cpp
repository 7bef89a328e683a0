/*
 * Loads a canvas module at run time, draws a single glyph with it and reads back which pixels were
 * lit. LoadFontFile registers fonts with the module and gives the family name that RenderGlyph
 * takes; InkOf turns the drawn canvas into the mask the pen path code works on. Without a module,
 * the font and canvas functions return nothing.
 */
#include "tools/course/course_glyph_ink.h"

#include <dlfcn.h>

#include <cmath>
#include <filesystem>

#include "tools/canvas_module/glyph_canvas_module.h"
#include "writing/writing_player.h"

namespace velora::tools {
namespace {

// The canvas module beside the running program, else where the build put it.
const GlyphCanvasModule* CanvasModule() {
  // The search runs once, on first use, and its result is kept, so a failed search is not repeated
  // either.
  static const GlyphCanvasModule* module = []() -> const GlyphCanvasModule* {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    std::vector<std::string> candidates;
    if (!error) candidates.push_back((self.parent_path() / kGlyphCanvasModuleFile).string());
#ifdef VELORA_CANVAS_MODULE
    candidates.push_back(VELORA_CANVAS_MODULE);
#endif
    for (const auto& candidate : candidates) {
      void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
      // A candidate that does not load, or lacks the entry point, gives way to the next.
      if (!handle) continue;
      auto entry = reinterpret_cast<decltype(&velora_glyph_canvas_module)>(
          dlsym(handle, "velora_glyph_canvas_module"));
      if (entry) return entry();
    }
    return nullptr;
  }();
  return module;
}

}  // namespace

std::optional<std::string> LoadFontFile(const std::string& fontFile) {
  const GlyphCanvasModule* module = CanvasModule();
  const std::filesystem::path path = std::filesystem::absolute(fontFile);
  if (!module || !std::filesystem::is_regular_file(path)) return std::nullopt;
  // The module is given the file's whole folder, not the single file.
  if (module->loadFonts(path.parent_path().string().c_str()) == 0) return std::nullopt;
  return path.stem().string();
}

std::unique_ptr<platform::CanvasSurface> MakeCanvas(int widthPx, int heightPx,
                                                    platform::Colour colour) {
  const GlyphCanvasModule* module = CanvasModule();
  if (!module) return nullptr;
  std::unique_ptr<platform::CanvasSurface> canvas(module->makeCanvas(widthPx, heightPx));
  canvas->fill(colour);
  return canvas;
}

std::unique_ptr<platform::CanvasSurface> RenderGlyph(const std::string& family, double points,
                                                     uint8_t code) {
  // Points to pixels at 96 pixels an inch: 48 points make an em of 64, so the canvas reaches 160
  // pixels right of the origin and 141 below it.
  const double em = points * 96.0 / 72.0;
  auto canvas = MakeCanvas(writing::kGlyphOriginX + int(std::ceil(2.5 * em)),
                           writing::kGlyphOriginY + int(std::ceil(2.2 * em)), kCanvasBlack);
  if (!canvas) return nullptr;
  platform::Font font;
  font.name = family;
  font.size = points;
  canvas->drawText(writing::kGlyphOriginX, writing::kGlyphOriginY, std::string(1, char(code)), font,
                   kGlyphWhite);
  return canvas;
}

std::unique_ptr<platform::CanvasSurface> BlankLike(const platform::CanvasSurface& canvas) {
  return MakeCanvas(canvas.widthPx(), canvas.heightPx(), kCanvasBlack);
}

InkMask InkOf(const platform::CanvasSurface& canvas) {
  InkMask ink{canvas.widthPx(), canvas.heightPx(), {}};
  ink.lit.resize(size_t(ink.width) * ink.height);
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < ink.width; ++x)
      ink.lit[size_t(y) * ink.width + x] = (canvas.pixel(x, y) & 0xFFFFFF) != kCanvasBlack;
  return ink;
}

// The step lies at 96 points, as in PenPaceAt, so pen size and pace change together.
int PenHalfSide(double points) { return points >= 96 ? 6 : 4; }

}  // namespace velora::tools
