#pragma once
// The widget of one control, kept in step with the control's properties.
// Labels, images, lines and shapes are lightweight, as in the classic
// toolkit: they lie beneath the windowed controls of their container, and
// when they have no mouse handlers the mouse goes through them to what lies
// below (their tooltips still show, see tool_tips.h).
//
// Places and sizes are the design's, shown at the stage's scale (stage.h):
// native widgets get a font of that scale, pages and movies that zoom, and
// canvases that resolution.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/control.h"

namespace velora::platform::qt {

class QtToolkit;

class QtControlPeer : public ControlPeer {
 public:
  QtControlPeer(QtToolkit& toolkit, Control& control);
  ~QtControlPeer() override;

  void propertyChanged(Control& control, Property property) override;
  void refresh(Control& control) override;

  QWidget* widget() const { return widget_; }
  // The window is about to be shown: handlers are set, places are final.
  void windowShowing();
  bool lightweight() const;

 private:
  QWidget* containerWidget() const;
  void connectInput();
  void applyGeometry();
  void applyCaption();
  void applyAccessibleName();
  void applyFont();
  void applyPicture();
  void applyItems();
  void applyValue();
  void applyStacking();
  // The stage's scale changed: place, size and draw at the new one.
  void applyScale();
  // Labels sized to their text and unstretched images sized to their picture.
  void fitToContent();

  QtToolkit& toolkit_;
  Control& control_;
  QPointer<QWidget> widget_;
  QObject context_;  // the native widgets' connections end with the peer
};

}  // namespace velora::platform::qt
