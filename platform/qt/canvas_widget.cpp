#include "platform/qt/canvas_widget.h"

#include <QPainter>
#include <QPointer>

#include "platform/qt/canvas/qt_canvas_surface.h"

namespace velora::platform::qt {

CanvasWidget::CanvasWidget(Control& control, QWidget* parent) : ControlWidget(control, parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::setSurface(QtCanvasSurface* surface) {
  surface_ = surface;
  QPointer<CanvasWidget> self(this);
  if (surface_) surface_->onChanged = [self](const QRect& dirty) {
    if (self) self->update(dirty);
  };
}

void CanvasWidget::paintControl(QPainter& painter, const Control& control) {
  painter.fillRect(rect(), ToQColor(control.backColour()));
  if (!picture().isNull()) painter.drawPixmap(0, 0, picture());
  if (surface_ && surface_->drawnOn()) painter.drawImage(0, 0, surface_->image());
  paintBorder(painter, control);
}

}  // namespace velora::platform::qt
