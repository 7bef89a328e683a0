#pragma once
// The page activities of the main lesson window (page command dispatcher,
// exercise panel, media pop-ups, page panel, writing player) as one object
// the window owns. Form1 calls them through its own members of the same
// names; the activities wire their own controls' events (WB1's
// before-navigation, Flash1's commands, the panel's buttons) when they are
// installed. A window without activities does nothing for these calls.
#include <string>

namespace velora {

class Form1Activities {
 public:
  virtual ~Form1Activities() = default;
  // Runs one page command; "1.1.1" resets the page activities.
  virtual void fNameFactory(const std::string& name) = 0;
  // Lays out the exercise panel P5 for width id 0, 1 or 2.
  virtual void SetFramePic(int id) = 0;
  // WritingActive := false and the pen timer Tmr2 off.
  virtual void StopWriting() = 0;
  // The media of a name (its translation, picture and sound) and nothing
  // else of a page command: the card, the panel and the pen stay as they are.
  virtual void ShowLinkMedia(const std::string& name) = 0;
};

}  // namespace velora
