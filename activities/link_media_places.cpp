// Where the link pop-ups open: beside the link followed, on the stage.
#include "activities/link_media.h"
#include "navigation/main_window.h"
#include "platform/toolkit.h"
#include "shell/velora_app.h"

namespace velora::activities {

namespace {

using platform::kTwipsPerPixel;
using platform::PixelRect;

// What the window manager's frame adds around a pop-up, in pixels of the
// stage: a title bar and thin edges (less on a stage scaled up).
constexpr int kFrameWidth = 4;
constexpr int kFrameHeight = 28;

// A window's place with its frame, in pixels of the stage.
PixelRect FramedPlaceOf(const platform::Window& window) {
  return {window.left() / kTwipsPerPixel, window.top() / kTwipsPerPixel,
          window.width() / kTwipsPerPixel + kFrameWidth,
          window.height() / kTwipsPerPixel + kFrameHeight};
}

PixelRect Moved(PixelRect rect, const PixelRect& by) {
  rect.left += by.left;
  rect.top += by.top;
  return rect;
}

}  // namespace

PopupSurroundings LinkMedia::Surroundings(const platform::LinkPlaces& followed,
                                          const platform::Window* other) {
  const Form1& form = app_.window<Form1>();
  const platform::Screen screen = app_.toolkit().screen();
  const PixelRect page = form.WB1.place();
  PopupSurroundings around{
      {0, 0, screen.widthTwips / screen.twipsPerPixelX, screen.heightTwips / screen.twipsPerPixelY},
      Moved(followed.link, page),
      {},
      form.P5.visible() ? form.P5.place() : PixelRect{}};
  for (const PixelRect& link : followed.others) around.others.push_back(Moved(link, page));
  for (const platform::Control* control : {&form.F1, &form.Flash1})
    if (control->visible()) around.others.push_back(control->place());
  for (int i = 1; i <= Form1::kLessonBarSize; ++i)
    if (form.lblLesson[i]->visible()) around.others.push_back(form.lblLesson[i]->place());
  if (other) around.others.push_back(FramedPlaceOf(*other));
  return around;
}

bool LinkMedia::PlaceBesideFollowedLink(platform::Window& popup, const platform::Window* other) {
  if (!FollowedLink) return false;
  const PixelRect framed = FramedPlaceOf(popup);
  const PixelPoint at =
      PlaceBesideLink(Surroundings(*FollowedLink, other), framed.width, framed.height);
  popup.move(at.left * kTwipsPerPixel, at.top * kTwipsPerPixel, popup.width(), popup.height());
  return true;
}

}  // namespace velora::activities
