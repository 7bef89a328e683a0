#pragma once
// What assistive technology (a screen reader, through the AT-SPI bus) learns of
// the toolkit's own widgets: a role for each (a window, a label, a picture, a
// drawing area, a group, a separator) and the name its control or window
// gives. A label, picture, line or shape that nothing names is decoration and
// reported invisible, so a screen reader passes over it.
#include <QString>
#include <functional>
#include <string>

namespace velora::platform {
class Control;
class Window;
}  // namespace velora::platform

namespace velora::platform::qt {

// Once, with the application.
void InstallAccessibility();

// Reads a caption drawn in a display font (glyph codes) as UTF-8 text; set by
// the program that has the shaping tables. Without one such captions are
// named only by what the logic gives them.
using GlyphTextReader = std::function<std::string(const std::string& glyphText)>;
void SetGlyphTextReader(GlyphTextReader reader);

// A control's name: its accessible name (UTF-8), else its caption read as
// the control's font draws it; "" when nothing names it.
QString AccessibleNameOf(const Control& control);
// A window's: its accessible name, else its caption.
QString AccessibleNameOf(const Window& window);

}  // namespace velora::platform::qt
