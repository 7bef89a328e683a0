#pragma once
// Controls of a window, kept as plain state that the window logic reads and
// writes the way the classic toolkit's properties were read and written.
// A toolkit may attach a peer to each control (a real widget); the control
// tells its peer about every change. Without a peer (headless) the control is
// complete on its own: tests read back whatever the logic set.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace velora::platform {

class Window;

enum class ControlKind {
  Label,
  Button,
  Frame,
  PictureBox,
  Image,
  TextBox,
  CheckBox,
  ComboBox,
  ListBox,
  FileList,
  Timer,
  Browser,
  MoviePlayer,
  MediaPlayer,
  Line,
  Shape
};

// Which property changed; peers repaint or move accordingly.
enum class Property {
  Geometry,
  Visible,
  Enabled,
  Caption,
  Tag,
  ForeColour,
  BackColour,
  Transparent,
  Font,
  Alignment,
  AutoSize,
  WordWrap,
  ToolTip,
  Border,
  Picture,
  Value,
  Items,
  Interval,
  Container,
  Focus,
  AccessibleName,
  OnTop
};

class Control;

// What a toolkit attaches to a control to show it. Everything is optional.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void propertyChanged(Control& control, Property property) = 0;
  // Repaint at once (the classic Refresh), before pending events run.
  virtual void refresh(Control&) {}
};

class Control {
 public:
  Control(Window& owner, ControlKind kind, std::string name, int index = -1);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  int index() const { return index_; }  // -1 outside a control array
  std::string fullName() const;         // "lblLesson(3)" or "WB1"
  Window& owner() const { return owner_; }

  // The frame or picture box this control lies in (null: the window itself).
  // Positions are relative to it, in the window's scale units.
  Control* container() const { return container_; }
  void setContainer(Control* container);
  // Puts the control in a container (null: the window) at a place and size.
  void placeIn(Control* container, int left, int top, int width, int height);

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  PixelRect place() const { return {left_, top_, width_, height_}; }
  void move(int left, int top);
  void move(int left, int top, int width, int height);
  void setLeft(int v) { move(v, top_, width_, height_); }
  void setTop(int v) { move(left_, v, width_, height_); }
  void setWidth(int v) { move(left_, top_, v, height_); }
  void setHeight(int v) { move(left_, top_, width_, v); }

  // Visible as set; a control inside a hidden container or window is not on
  // screen even when visible() is true (as in the classic toolkit).
  bool visible() const { return visible_; }
  void setVisible(bool v);
  bool enabled() const { return enabled_; }
  void setEnabled(bool v);

  // Caption of labels, buttons, frames, check boxes; text of text boxes.
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& v);
  const std::string& tag() const { return tag_; }
  void setTag(const std::string& v);
  Colour foreColour() const { return foreColour_; }
  void setForeColour(Colour v);
  Colour backColour() const { return backColour_; }
  void setBackColour(Colour v);
  bool transparent() const { return transparent_; }
  void setTransparent(bool v);
  // A label or picture drawn above its windowed siblings too (others lie
  // beneath them): where a movie's edge reaches over it.
  bool onTop() const { return onTop_; }
  void setOnTop(bool v);
  const Font& font() const { return font_; }
  void setFont(const Font& v);
  void setFontName(const std::string& name);
  void setFontSize(double size);
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment v);
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool v);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool v);
  const std::string& toolTip() const { return toolTip_; }
  void setToolTip(const std::string& v);
  // What assistive technology (a screen reader) calls the control where its
  // caption does not say it: a picture, the blackboard, a page, a caption in
  // glyph codes. "" lets the caption (or the control's kind) name it.
  const std::string& accessibleName() const { return accessibleName_; }
  void setAccessibleName(const std::string& v);
  BorderStyle border() const { return border_; }
  void setBorder(BorderStyle v);
  // Picture of images, picture boxes and graphical buttons: a Windows path.
  const std::string& picture() const { return picture_; }
  void setPicture(const std::string& path);
  bool stretch() const { return stretch_; }
  void setStretch(bool v);
  // Check box value (0 unticked, 1 ticked).
  int value() const { return value_; }
  void setValue(int v);

  // Repaint now (labels updated in the middle of long work).
  void refresh();
  void setFocus();

  // Events, set by the window logic and raised by the toolkit or tests.
  std::function<void()> Click;
  std::function<void(int button, int shift, double x, double y)> MouseDown;
  std::function<void(int button, int shift, double x, double y)> MouseMove;
  std::function<void(int button, int shift, double x, double y)> MouseUp;
  std::function<void(int keyCode, int shift)> KeyDown;
  std::function<void()> Change;  // text box edited, list selection changed

  void setPeer(std::unique_ptr<ControlPeer> peer);
  ControlPeer* peer() const { return peer_.get(); }

 protected:
  void changed(Property property);

 private:
  Window& owner_;
  ControlKind kind_;
  std::string name_;
  int index_;
  Control* container_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  std::string caption_;
  std::string accessibleName_;
  std::string tag_;
  Colour foreColour_ = 0x000000;
  Colour backColour_ = 0x8000000F & 0xFFFFFF;
  bool transparent_ = false;
  bool onTop_ = false;
  Font font_;
  Alignment alignment_ = Alignment::Left;
  bool autoSize_ = false;
  bool wordWrap_ = false;
  std::string toolTip_;
  BorderStyle border_ = BorderStyle::None;
  std::string picture_;
  bool stretch_ = false;
  int value_ = 0;
  std::unique_ptr<ControlPeer> peer_;
};

// Combo and list boxes: a list of texts and the selected index (-1: none).
class ListControl : public Control {
 public:
  using Control::Control;
  const std::vector<std::string>& items() const { return items_; }
  void addItem(const std::string& item);
  void clear();
  int listIndex() const { return listIndex_; }
  // Selecting an entry raises Click, as the classic list did.
  void setListIndex(int index);

 private:
  std::vector<std::string> items_;
  int listIndex_ = -1;
};

}  // namespace velora::platform
