/*
 * Paints the controls that have no native widget and passes their mouse events on. paintEvent
 * scales the painter so that each paintControl works in design pixels, and designPosition takes
 * the mouse back to the same coordinates. Once control_ is null, painting and mouse events do
 * nothing.
 */
#include "platform/qt/control_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/canvas/display_fonts.h"
#include "platform/qt/canvas/glyph_text.h"
#include "platform/qt/canvas/qt_canvas_surface.h"
#include "platform/qt/qt_input.h"
#include "platform/qt/stage.h"

namespace velora::platform::qt {

ControlWidget::ControlWidget(Control& control, const Stage& stage, QWidget* parent)
    : QWidget(parent), control_(&control), stage_(stage) {
  // Without tracking, Qt sends moves only while a button is held.
  setMouseTracking(true);
}

void ControlWidget::setPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void ControlWidget::paintEvent(QPaintEvent*) {
  if (!control_) return;
  const Window& window = control_->owner();
  // The lower limit of 1 keeps the divisions below from dividing by zero.
  design_ = QRect(0, 0, std::max(1, ToPixels(window, control_->width())),
                  std::max(1, ToPixels(window, control_->height())));
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Uses the widget's real size and not the stage's scale, so rounding leaves no gap at the edge:
  // 101 design pixels shown on 152 are scaled by 152/101.
  painter.scale(double(width()) / design_.width(), double(height()) / design_.height());
  paintControl(painter, *control_);
}

QPointF ControlWidget::designPosition(const QMouseEvent& event) const {
  return stage_.toDesign(event.position());
}

void ControlWidget::paintBorder(QPainter& painter, const Control& control) {
  if (control.border() == BorderStyle::None) return;
  painter.setPen(QColor(64, 64, 64));
  painter.setBrush(Qt::NoBrush);
  // A one-pixel pen draws one pixel beyond the rectangle's size, so a 60 by 20 box is drawn as 59
  // by 19 to keep its right and bottom edges inside.
  painter.drawRect(designRect().adjusted(0, 0, -1, -1));
}

void ControlWidget::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  if (control_) RaiseMouseEvent(*control_, *event, designPosition(*event));
}

void ControlWidget::mouseMoveEvent(QMouseEvent* event) {
  if (control_) RaiseMouseEvent(*control_, *event, designPosition(*event));
}

// A click needs both the press and the release within this widget. The release is reported before
// Click, and its handler may destroy the peer, so control_ is tested again; the widget itself
// outlives the call because the peer deletes it later.
void ControlWidget::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (!control_) return;
  RaiseMouseEvent(*control_, *event, designPosition(*event));
  if (click && control_ && control_->Click) control_->Click();
}

void LabelWidget::paintControl(QPainter& painter, const Control& control) {
  const QRect box = designRect();
  if (!control.transparent()) painter.fillRect(box, ToQColor(control.backColour()));
  const QFont font = ToQFont(control.font());
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(isEnabled() ? ToQColor(control.foreColour()) : QColor(128, 128, 128));
  painter.setFont(font);
  if (IsGlyphCodeFont(font)) {
    // Glyph code is one line in visual order: only its start moves.
    const double width = TextAdvance(control.caption(), font);
    double x = 0;
    // A text 120 wide in a box of 200 starts at 40 when centred and at 80 when right-aligned. A
    // wider text gets a negative start and is cut on the left.
    if (control.alignment() == Alignment::Center) x = (box.width() - width) / 2;
    if (control.alignment() == Alignment::Right) x = box.width() - width;
    DrawCellText(painter, QPointF(x, 0), control.caption(), font);
  } else {
    int flags = Qt::AlignTop;
    flags |= control.alignment() == Alignment::Center  ? Qt::AlignHCenter
             : control.alignment() == Alignment::Right ? Qt::AlignRight
                                                       : Qt::AlignLeft;
    // A label of fixed size wraps even without wordWrap; only an autosized one stays unwrapped.
    if (control.wordWrap() || !control.autoSize()) flags |= Qt::TextWordWrap;
    painter.drawText(box, flags, AnsiText(control.caption()).remove('\r'));
  }
  paintBorder(painter, control);
}

void ImageWidget::paintControl(QPainter& painter, const Control& control) {
  if (!picture().isNull()) {
    if (control.stretch()) painter.drawPixmap(designRect(), picture());
    else painter.drawPixmap(0, 0, picture());
  }
  paintBorder(painter, control);
}

void FrameWidget::paintControl(QPainter& painter, const Control& control) {
  painter.fillRect(designRect(), ToQColor(control.backColour()));
  if (control.border() == BorderStyle::None) return;
  const QFont font = ToQFont(control.font());
  // The outline starts half a text line down so that the caption sits across it. A cell 17 high
  // gives 8: the line runs at y 8 and the caption's box covers 0 to 15.
  const int half = int(TextCellHeight(font) / 2);
  painter.setPen(QColor(128, 128, 128));
  painter.drawRect(designRect().adjusted(0, half, -1, -1));
  if (control.caption().empty()) return;
  const QString caption = AnsiText(control.caption());
  painter.setFont(font);
  const QRect label(8, 0, painter.fontMetrics().horizontalAdvance(caption) + 4, half * 2);
  // Filling with the back colour breaks the outline behind the caption, so it must come after
  // drawRect and before the text.
  painter.fillRect(label, ToQColor(control.backColour()));
  painter.setPen(ToQColor(control.foreColour()));
  painter.drawText(label, Qt::AlignCenter, caption);
}

void LineWidget::paintControl(QPainter& painter, const Control& control) {
  painter.setPen(ToQColor(control.foreColour()));
  // Runs from the top left to the bottom right corner; in a box one pixel high that is a level
  // line.
  painter.drawLine(0, 0, designRect().width() - 1, designRect().height() - 1);
}

void ShapeWidget::paintControl(QPainter& painter, const Control& control) {
  painter.setPen(ToQColor(control.foreColour()));
  // A transparent shape keeps its outline and loses only its filling.
  if (control.transparent()) painter.setBrush(Qt::NoBrush);
  else painter.setBrush(ToQColor(control.backColour()));
  painter.drawRect(designRect().adjusted(0, 0, -1, -1));
}

}  // namespace velora::platform::qt
