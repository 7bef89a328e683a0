#pragma once
// The widget base of controls the toolkit paints itself (labels, images,
// picture boxes, frames, lines and shapes). It reads the control's properties
// when it paints and turns mouse input into the control's events: MouseDown,
// MouseMove (also without a button held, as the classic toolkit did),
// MouseUp, and Click for a press and release inside the control.
//
// It paints in design pixels (the control's own size), scaled to the
// widget's size on the stage, and gives mouse positions in design units.
#include <QPixmap>
#include <QWidget>

#include "platform/control.h"

namespace velora::platform::qt {

class Stage;

class ControlWidget : public QWidget {
  Q_OBJECT
 public:
  ControlWidget(Control& control, const Stage& stage, QWidget* parent);
  // The control is going away; the widget paints nothing and raises nothing.
  void detach() { control_ = nullptr; }
  Control* control() const { return control_; }

  // Picture of images, picture boxes (null: none).
  void setPicture(const QPixmap& picture);
  const QPixmap& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) final;
  // Paints in design pixels: the control's box is designRect().
  virtual void paintControl(QPainter& painter, const Control& control) = 0;
  QRect designRect() const { return design_; }
  const Stage& stage() const { return stage_; }
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Single border of labels and images: one dark line around the control.
  void paintBorder(QPainter& painter, const Control& control);

 private:
  // The position of a mouse event in design pixels of the control.
  QPointF designPosition(const QMouseEvent& event) const;

  Control* control_;
  const Stage& stage_;
  QRect design_;
  QPixmap picture_;
  bool pressed_ = false;
};

class LabelWidget : public ControlWidget {
  Q_OBJECT
 public:
  using ControlWidget::ControlWidget;

 protected:
  void paintControl(QPainter& painter, const Control& control) override;
};

// Image controls: the picture at its natural size, or stretched to the control.
class ImageWidget : public ControlWidget {
  Q_OBJECT
 public:
  using ControlWidget::ControlWidget;

 protected:
  void paintControl(QPainter& painter, const Control& control) override;
};

class FrameWidget : public ControlWidget {
  Q_OBJECT
 public:
  using ControlWidget::ControlWidget;

 protected:
  void paintControl(QPainter& painter, const Control& control) override;
};

// Line controls: a line from the top-left to the bottom-right corner of the
// control's box (a flat box is a horizontal line, a narrow one vertical).
class LineWidget : public ControlWidget {
  Q_OBJECT
 public:
  using ControlWidget::ControlWidget;

 protected:
  void paintControl(QPainter& painter, const Control& control) override;
};

// Shape controls: a rectangle outlined in the fore colour, filled with the
// back colour unless transparent.
class ShapeWidget : public ControlWidget {
  Q_OBJECT
 public:
  using ControlWidget::ControlWidget;

 protected:
  void paintControl(QPainter& painter, const Control& control) override;
};

}  // namespace velora::platform::qt
