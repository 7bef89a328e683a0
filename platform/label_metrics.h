#pragma once
// The size a label takes when it is sized to its text (AutoSize), with or
// without word wrapping. Toolkit::labelTextSize defaults to EstimateLabelSize,
// fixed metrics that need no font engine; a desktop toolkit measures with its
// fonts instead.
#include <string>

#include "platform/types.h"

namespace velora::platform {

struct TextSize {
  int widthPx = 0;
  int heightPx = 0;
  bool operator==(const TextSize&) const = default;
};

// Every byte is size * 2/3 pixels wide and a line is size * 5/3 pixels high
// (size in points), each rounded up. Lines end at "\n" ("\r" is dropped).
// With wrapWidthPx > 0 a line breaks at the last blank that keeps it within
// the width; a word longer than the width breaks between bytes. The width of
// a wrapped text is wrapWidthPx, as a word-wrapping label keeps its width.
TextSize EstimateLabelSize(const std::string& text, const Font& font, int wrapWidthPx);

}  // namespace velora::platform
