#include "platform/qt/canvas_widget.h"

#include <QPainter>
#include <QPointer>

#include "platform/qt/canvas/qt_canvas_surface.h"
#include "platform/qt/stage.h"

namespace velora::platform::qt {

CanvasWidget::CanvasWidget(Control& control, const Stage& stage, QWidget* parent)
    : ControlWidget(control, stage, parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::setSurface(QtCanvasSurface* surface) {
  surface_ = surface;
  QPointer<CanvasWidget> self(this);
  // The dirty part is in canvas pixels; the widget shows them at the stage's scale.
  if (surface_)
    surface_->onChanged = [self](const QRect& dirty) {
      if (!self) return;
      const double scale = self->stage().scale();
      self->update(QRectF(QPointF(dirty.topLeft()) * scale, QSizeF(dirty.size()) * scale)
                       .toAlignedRect()
                       .adjusted(-1, -1, 1, 1));
    };
}

void CanvasWidget::paintControl(QPainter& painter, const Control& control) {
  painter.fillRect(designRect(), ToQColor(control.backColour()));
  if (!picture().isNull()) painter.drawPixmap(0, 0, picture());
  // The surface holds the drawing at the screen's resolution.
  if (surface_ && surface_->drawnOn())
    painter.drawImage(QRectF(QPointF(0, 0), surface_->size()), surface_->image());
  paintBorder(painter, control);
}

}  // namespace velora::platform::qt
