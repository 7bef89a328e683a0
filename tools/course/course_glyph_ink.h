#pragma once
// Glyphs of a display font drawn as the writing players draw them: one glyph
// code printed at 20,1 on a black hidden canvas in the glyph colour, through
// the desktop's canvas code. Only built with the Qt canvas.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/canvas.h"
#include "tools/course/course_pen_path.h"

namespace velora::tools {

inline constexpr platform::Colour kCanvasBlack = 0x000000;
inline constexpr platform::Colour kGlyphWhite = 0xFFFFFF;

// Makes the font file's fonts drawable; the family is the file's stem (a01
// for a01.ttf). Nothing when the file gave no font.
std::optional<std::string> LoadFontFile(const std::string& fontFile);

// A black canvas, big enough for any glyph at that size, with the glyph drawn.
std::unique_ptr<platform::CanvasSurface> RenderGlyph(const std::string& family, double points,
                                                     uint8_t code);
// A canvas of the desktop's drawing code, filled with colour.
std::unique_ptr<platform::CanvasSurface> MakeCanvas(int widthPx, int heightPx,
                                                    platform::Colour colour);
// A black canvas of the same size.
std::unique_ptr<platform::CanvasSurface> BlankLike(const platform::CanvasSurface& canvas);

// The pixels that are not the canvas's black.
InkMask InkOf(const platform::CanvasSurface& canvas);

// Pen half-side of the players at a glyph size: 4 at 48 points, 6 at 144.
int PenHalfSide(double points);

}  // namespace velora::tools
