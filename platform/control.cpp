/*
 * Stores the state of a control and reports changes to its peer, if one is attached. Values are
 * stored before changed is called, so a peer that reads the control back during the call sees the
 * new state. The macro-made setters and move stay silent when nothing differs, while setContainer,
 * setFocus and the list methods also report a repeated value.
 */
#include "platform/control.h"

namespace velora::platform {

Control::Control(Window& owner, ControlKind kind, std::string name, int index)
    : owner_(owner), kind_(kind), name_(std::move(name)), index_(index) {}

Control::~Control() = default;

std::string Control::fullName() const {
  return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

void Control::changed(Property property) {
  if (peer_) peer_->propertyChanged(*this, property);
}

void Control::setContainer(Control* container) {
  container_ = container;
  changed(Property::Container);
}

void Control::placeIn(Control* container, int left, int top, int width, int height) {
  // The container goes first because positions are relative to it: the peer learns of the new
  // parent before the new geometry.
  if (container != container_) setContainer(container);
  move(left, top, width, height);
}

void Control::move(int left, int top) { move(left, top, width_, height_); }

void Control::move(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  changed(Property::Geometry);
}

// The property is named apart from the field because the two need not match: setStretch reports
// Picture, as Property has no entry for stretching.
#define VELORA_SETTER(Setter, field, property, Type) \
  void Control::Setter(Type v) {                     \
    if ((field) == v) return;                        \
    (field) = v;                                     \
    changed(Property::property);                     \
  }

VELORA_SETTER(setVisible, visible_, Visible, bool)
VELORA_SETTER(setEnabled, enabled_, Enabled, bool)
VELORA_SETTER(setCaption, caption_, Caption, const std::string&)
VELORA_SETTER(setTag, tag_, Tag, const std::string&)
VELORA_SETTER(setForeColour, foreColour_, ForeColour, Colour)
VELORA_SETTER(setBackColour, backColour_, BackColour, Colour)
VELORA_SETTER(setTransparent, transparent_, Transparent, bool)
VELORA_SETTER(setOnTop, onTop_, OnTop, bool)
VELORA_SETTER(setFont, font_, Font, const Font&)
VELORA_SETTER(setAlignment, alignment_, Alignment, Alignment)
VELORA_SETTER(setAutoSize, autoSize_, AutoSize, bool)
VELORA_SETTER(setWordWrap, wordWrap_, WordWrap, bool)
VELORA_SETTER(setToolTip, toolTip_, ToolTip, const std::string&)
VELORA_SETTER(setAccessibleName, accessibleName_, AccessibleName, const std::string&)
VELORA_SETTER(setBorder, border_, Border, BorderStyle)
VELORA_SETTER(setPicture, picture_, Picture, const std::string&)
VELORA_SETTER(setStretch, stretch_, Picture, bool)
VELORA_SETTER(setValue, value_, Value, int)
#undef VELORA_SETTER

void Control::setFontName(const std::string& name) {
  // Works on a copy because setFont compares with font_; changing font_ in place would make the
  // two equal and the peer would never be told.
  Font f = font_;
  f.name = name;
  setFont(f);
}

void Control::setFontSize(double size) {
  Font f = font_;
  f.size = size;
  setFont(f);
}

void Control::refresh() {
  if (peer_) peer_->refresh(*this);
}

void Control::setFocus() { changed(Property::Focus); }

// Attaching a peer reports nothing to it: properties set earlier reach it only if it reads them
// from the control.
void Control::setPeer(std::unique_ptr<ControlPeer> peer) { peer_ = std::move(peer); }

void ListControl::addItem(const std::string& item) {
  items_.push_back(item);
  changed(Property::Items);
}

void ListControl::clear() {
  items_.clear();
  // The old index would point into a list that is now empty. Unlike setListIndex, this raises no
  // Click.
  listIndex_ = -1;
  changed(Property::Items);
}

void ListControl::setListIndex(int index) {
  // With three items, -1 to 2 are accepted and anything else is ignored. The cast keeps the
  // comparison signed; against an unsigned size, -1 would turn into a huge number and be refused.
  if (index < -1 || index >= static_cast<int>(items_.size())) return;
  listIndex_ = index;
  changed(Property::Value);
  if (Click) Click();
}

}  // namespace velora::platform
