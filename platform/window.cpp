/*
 * Keeps a window's state and passes each change on to its toolkit peer. Setters store the value
 * first and then notify, so a peer reading the window back sees the new one; setting an equal
 * value notifies again. Without a peer the state still changes, silently.
 */
#include "platform/window.h"

#include "platform/toolkit.h"

namespace velora::platform {

// The peer is made while the derived window is not yet constructed and peer_ is still null, so a
// property set during that call notifies nobody.
Window::Window(Toolkit& toolkit, std::string name) : toolkit_(toolkit), name_(std::move(name)) {
  peer_ = toolkit_.createWindowPeer(*this);
}

// Left to member destruction, peer_ would go before controls_, being declared later.
Window::~Window() {
  *alive_ = false;
  // Controls go before the window's peer: their widgets live inside it.
  controls_.clear();
  peer_.reset();
}

void Window::changed(WindowProperty property) {
  if (peer_) peer_->propertyChanged(*this, property);
}

void Window::attach(Control& control) { toolkit_.attach(control); }

void Window::setCaption(const std::string& caption) {
  caption_ = caption;
  changed(WindowProperty::Caption);
}

void Window::setAccessibleName(const std::string& name) {
  accessibleName_ = name;
  changed(WindowProperty::AccessibleName);
}

void Window::setIcon(const std::string& path) {
  icon_ = path;
  changed(WindowProperty::Icon);
}

void Window::move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  changed(WindowProperty::Geometry);
}

void Window::setBackColour(Colour colour) {
  backColour_ = colour;
  changed(WindowProperty::BackColour);
}

void Window::setBorder(BorderStyle border) {
  border_ = border;
  changed(WindowProperty::Border);
}

void Window::setState(WindowState state) {
  state_ = state;
  changed(WindowProperty::State);
}

void Window::setShowInTaskbar(bool show) {
  showInTaskbar_ = show;
  changed(WindowProperty::Taskbar);
}

void Window::setEnabled(bool enabled) {
  enabled_ = enabled;
  changed(WindowProperty::Enabled);
}

void Window::setTopmost(bool topmost) {
  topmost_ = topmost;
  changed(WindowProperty::Topmost);
}

void Window::setFocus() { changed(WindowProperty::Focus); }

void Window::focusChanged(bool focused) {
  bool lost = focused_ && !focused;
  focused_ = focused;
  // focused_ is already false here, so a handler asking hasFocus() gets the new answer; repeated
  // losses raise nothing.
  if (lost && Deactivate) Deactivate();
}

void Window::show() {
  if (visible_) return;
  visible_ = true;
  if (peer_) peer_->show();
}

void Window::hide() {
  if (!visible_) return;
  visible_ = false;
  if (peer_) peer_->hide();
}

void Window::showModal() {
  modal_ = true;
  show();
  // The copy outlives the window: if the loop destroys it, the flag reads false and modal_ is not
  // touched.
  auto alive = alive_;
  toolkit_.runModal(*this, alive);
  if (*alive) modal_ = false;
}

Control* Window::find(const std::string& fullName) const {
  for (const auto& c : controls_)
    if (c->fullName() == fullName) return c.get();
  return nullptr;
}

}  // namespace velora::platform
