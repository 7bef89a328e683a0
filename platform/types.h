#pragma once
// Small value types shared by the platform interfaces.
#include <cstdint>
#include <string>

namespace velora::platform {

// 24-bit colour in the classic order: blue in the high byte, red in the low
// byte (&H00BBGGRR&).
using Colour = uint32_t;

inline constexpr Colour Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return Colour(red) | (Colour(green) << 8) | (Colour(blue) << 16);
}
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kYellow = 0x00FFFF;

inline constexpr uint8_t RedOf(Colour c) { return c & 0xFF; }
inline constexpr uint8_t GreenOf(Colour c) { return (c >> 8) & 0xFF; }
inline constexpr uint8_t BlueOf(Colour c) { return (c >> 16) & 0xFF; }

// A rectangle in pixels; empty when it has no width or no height.
struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  bool intersects(const PixelRect& other) const {
    return !empty() && !other.empty() && left < other.right() && other.left < right() &&
           top < other.bottom() && other.top < bottom();
  }
  bool contains(const PixelRect& other) const {
    return left <= other.left && top <= other.top && other.right() <= right() &&
           other.bottom() <= bottom();
  }
  bool operator==(const PixelRect&) const = default;
};

struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const Font&) const = default;
};

// Units of a window's controls: the window declares one.
enum class ScaleMode { Twips, Pixels };

enum class Alignment { Left, Right, Center };

// FixedToolWindow: a small title bar with only a close box.
enum class BorderStyle { None, FixedSingle, Sizable, FixedDialog, FixedToolWindow };

enum class WindowState { Normal, Minimized, Maximized };

// How a started program's window appears.
enum class ShowStyle { Hidden, Normal, MinimizedFocus, Maximized, MinimizedNoFocus };

// Mouse pointer shapes by their classic numbers.
inline constexpr int kPointerDefault = 0;
inline constexpr int kPointerHourglass = 11;

// Message box buttons and answers (only OK is used by the courseware).
inline constexpr int kMsgOkOnly = 0;
inline constexpr int kMsgOk = 1;

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyRight = 39;

// Windows' positions and sizes are in twips: 15 to a pixel of the stage.
inline constexpr int kTwipsPerPixel = 15;

struct Screen {
  int widthTwips = 0;
  int heightTwips = 0;
  int twipsPerPixelX = kTwipsPerPixel;
  int twipsPerPixelY = kTwipsPerPixel;
};

}  // namespace velora::platform
