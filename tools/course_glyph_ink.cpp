/*
 * Draws one glyph in white on a black canvas and reduces a canvas to a mask of lit pixels.
 * LoadFontFile must come first, as its result is the family name RenderGlyph draws with. Without
 * the Qt canvas these functions return null or nullopt, so callers check before passing a canvas
 * to BlankLike or InkOf.
 */
#include "tools/course_glyph_ink.h"

#include <cmath>
#include <filesystem>

#ifdef VELORA_HAVE_QT_CANVAS
#include "platform/qt/canvas/display_fonts.h"
#include "platform/qt/canvas/gui_application.h"
#include "platform/qt/canvas/qt_canvas_surface.h"
#endif

namespace velora::tools {

#ifdef VELORA_HAVE_QT_CANVAS
std::optional<std::string> LoadFontFile(const std::string& fontFile) {
  platform::qt::EnsureGuiApplication();
  const std::filesystem::path path = std::filesystem::absolute(fontFile);
  if (!std::filesystem::is_regular_file(path)) return std::nullopt;
  // Loads the fonts of the whole folder; the name returned is the file's stem, not one read from
  // the font.
  if (platform::qt::LoadDisplayFonts(path.parent_path().string().c_str()) == 0) return std::nullopt;
  return path.stem().string();
}

std::unique_ptr<platform::CanvasSurface> RenderGlyph(const std::string& family, double points,
                                                     uint8_t code) {
  // Points to pixels at 96 dpi: 72 points give an em of 96, so 240 by 212 pixels beyond the
  // glyph's origin.
  const double em = points * 96.0 / 72.0;
  auto canvas = MakeCanvas(kGlyphX + int(std::ceil(2.5 * em)), kGlyphY + int(std::ceil(2.2 * em)),
                           kCanvasBlack);
  platform::Font font;
  font.name = family;
  font.size = points;
  canvas->drawText(kGlyphX, kGlyphY, std::string(1, char(code)), font, kGlyphWhite);
  return canvas;
}

std::unique_ptr<platform::CanvasSurface> MakeCanvas(int widthPx, int heightPx,
                                                    platform::Colour colour) {
  auto canvas = std::make_unique<platform::qt::QtCanvasSurface>(widthPx, heightPx);
  canvas->fill(colour);
  return canvas;
}
#else
std::unique_ptr<platform::CanvasSurface> MakeCanvas(int, int, platform::Colour) { return nullptr; }
std::optional<std::string> LoadFontFile(const std::string&) { return std::nullopt; }
std::unique_ptr<platform::CanvasSurface> RenderGlyph(const std::string&, double, uint8_t) {
  return nullptr;
}
#endif

std::unique_ptr<platform::CanvasSurface> BlankLike(const platform::CanvasSurface& canvas) {
  return MakeCanvas(canvas.widthPx(), canvas.heightPx(), kCanvasBlack);
}

InkMask InkOf(const platform::CanvasSurface& canvas) {
  InkMask ink{canvas.widthPx(), canvas.heightPx(), {}};
  ink.lit.resize(size_t(ink.width) * ink.height);
  // The mask drops the top byte; one step off black already counts as ink, so blended edge pixels
  // do too.
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < ink.width; ++x)
      ink.lit[size_t(y) * ink.width + x] = (canvas.pixel(x, y) & 0xFFFFFF) != kCanvasBlack;
  return ink;
}

// The pen square is twice this wide: 12 pixels from 96 points up, 8 below.
int PenHalfSide(double points) { return points >= 96 ? 6 : 4; }

}  // namespace velora::tools
