/*
 * Counts the positions where two equally sized pictures hold the same colour, as a fraction.
 */
#include "e2e/desktop/shown_share.h"

namespace velora::platform::qt {

double ShownShare(const QImage& own, const QImage& screen) {
  // Null pictures give 0 here, so the division below never meets zero pixels.
  if (screen.size() != own.size() || own.isNull()) return 0;
  // RGB32 makes every pixel opaque, so differing alpha cannot spoil a match.
  const QImage a = own.convertToFormat(QImage::Format_RGB32);
  const QImage b = screen.convertToFormat(QImage::Format_RGB32);
  long same = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) same += a.pixel(x, y) == b.pixel(x, y) ? 1 : 0;
  return double(same) / (long(a.width()) * a.height());
}

}  // namespace velora::platform::qt
