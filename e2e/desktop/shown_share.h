#pragma once
// How much of what a widget draws the screen shows.
#include <QImage>

namespace velora::platform::qt {

// The share of own's pixels that screen (the screen's picture of the same
// place) shows unchanged: 1 when nothing lies over it, 0 when the sizes differ.
double ShownShare(const QImage& own, const QImage& screen);

}  // namespace velora::platform::qt
