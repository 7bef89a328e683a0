#pragma once
// A window (form) of a program. Its controls are created by the derived
// window class in its constructor, in design order (containers first).
// Loading on first use and unloading belong to the program (WindowSlot);
// the window's Load() and Unload() steps are its design's load and unload.
//
// Window bounds are twips; the window's controls use its scale mode.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/types.h"

namespace velora::platform {

class Toolkit;
class Window;

enum class WindowProperty {
  Caption,
  Geometry,
  BackColour,
  Border,
  State,
  Taskbar,
  Enabled,
  Topmost,
  Focus,
  Icon,
  AccessibleName
};

class WindowPeer {
 public:
  virtual ~WindowPeer() = default;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void propertyChanged(Window& window, WindowProperty property) = 0;
};

class Window {
 public:
  Window(Toolkit& toolkit, std::string name);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Design load and unload steps.
  virtual void Load() {}
  virtual void Unload() {}

  const std::string& name() const { return name_; }
  Toolkit& toolkit() const { return toolkit_; }

  // Design properties.
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& caption);
  // What assistive technology calls the window when its caption is empty.
  const std::string& accessibleName() const { return accessibleName_; }
  void setAccessibleName(const std::string& name);
  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void move(int left, int top, int width, int height);  // twips
  void setTop(int top) { move(left_, top, width_, height_); }
  void setHeight(int height) { move(left_, top_, width_, height); }
  ScaleMode scaleMode() const { return scaleMode_; }
  void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  Colour backColour() const { return backColour_; }
  void setBackColour(Colour colour);
  BorderStyle border() const { return border_; }
  void setBorder(BorderStyle border);
  WindowState state() const { return state_; }
  void setState(WindowState state);
  bool showInTaskbar() const { return showInTaskbar_; }
  void setShowInTaskbar(bool show);
  // The window's icon: a picture file as a Windows path ("" for none).
  const std::string& icon() const { return icon_; }
  void setIcon(const std::string& path);
  bool controlBox() const { return controlBox_; }
  void setControlBox(bool box) { controlBox_ = box; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool topmost() const { return topmost_; }
  void setTopmost(bool topmost);  // SetWindowPos(HWND_TOPMOST, no move, no size)
  // A pop-up that stays above every other window of the program, those shown
  // after it included (set before it is first shown).
  bool keptAbove() const { return keptAbove_; }
  void setKeptAbove(bool above) { keptAbove_ = above; }
  bool hasFocus() const { return focused_; }
  void setFocus();

  bool visible() const { return visible_; }
  void show();
  void hide();
  // Shows the window modally: returns once it is hidden or unloaded.
  void showModal();
  bool modal() const { return modal_; }

  // Events of the window's own surface.
  std::function<void(int button, int shift, double x, double y)> MouseMove;
  std::function<void()> Deactivate;  // the window lost the focus to another
  std::function<void(int keyCode, int shift)> KeyDown;
  // A key pressed anywhere in the window, its browsers and movies included,
  // before the control with the focus has it; true when the key was taken.
  std::function<bool(int keyCode, int shift)> KeyPreview;
  // The user closed the window with its title bar's close box. The program
  // unloads it, as the classic toolkit did; without a handler a toolkit only
  // hides a window that has a close box.
  std::function<void()> CloseBox;

  // Controls by full name ("WB1", "lblLesson(3)"); null when there is none.
  Control* find(const std::string& fullName) const;
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

  WindowPeer* peer() const { return peer_.get(); }
  // Set by the toolkit when focus moves; raises Deactivate on loss.
  void focusChanged(bool focused);

 protected:
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *control;
    controls_.push_back(std::move(control));
    attach(ref);
    return ref;
  }

 private:
  void attach(Control& control);
  void changed(WindowProperty property);

  Toolkit& toolkit_;
  std::string name_;
  std::string caption_;
  std::string accessibleName_;
  std::string icon_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  ScaleMode scaleMode_ = ScaleMode::Twips;
  Colour backColour_ = 0xC0C0C0;
  BorderStyle border_ = BorderStyle::Sizable;
  WindowState state_ = WindowState::Normal;
  bool showInTaskbar_ = true;
  bool controlBox_ = true;
  bool enabled_ = true;
  bool topmost_ = false;
  bool keptAbove_ = false;
  bool focused_ = false;
  bool visible_ = false;
  bool modal_ = false;
  std::vector<std::unique_ptr<Control>> controls_;
  std::unique_ptr<WindowPeer> peer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velora::platform
