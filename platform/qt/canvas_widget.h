#pragma once
// Picture boxes: the back colour, the picture at its natural size, and over
// them whatever was drawn on the box's canvas; the controls inside the box
// lie above all of it.
#include "platform/qt/control_widget.h"

namespace velora::platform::qt {

class QtCanvasSurface;

class CanvasWidget : public ControlWidget {
  Q_OBJECT
 public:
  CanvasWidget(Control& control, const Stage& stage, QWidget* parent);
  // The surface of the picture box; the widget repaints what it reports.
  void setSurface(QtCanvasSurface* surface);

 protected:
  void paintControl(QPainter& painter, const Control& control) override;

 private:
  QtCanvasSurface* surface_ = nullptr;
};

}  // namespace velora::platform::qt
