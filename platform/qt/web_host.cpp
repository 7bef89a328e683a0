/*
 * A white widget that creates its web view on the first ensureView call and keeps the view's size
 * and zoom equal to its own.
 */
#include "platform/qt/web_host.h"

#include <QPalette>

namespace velora::platform::qt {

WebHost::WebHost(QWidget* parent) : QWidget(parent) {
  QPalette ground = palette();
  ground.setColor(QPalette::Window, Qt::white);
  setPalette(ground);
  setAutoFillBackground(true);
}

QWebEngineView& WebHost::ensureView(
    const std::function<QWebEnginePage*(QWebEngineView&)>& makePage) {
  // view_ is a QPointer: it turns null if the view is destroyed, and the next call makes another.
  if (!view_) {
    view_ = new QWebEngineView(this);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->setAccessibleName(accessibleName());
    view_->setPage(makePage(*view_));
    view_->setZoomFactor(zoom_);
    view_->setGeometry(rect());
    // A child added to a parent already on screen stays hidden until shown.
    view_->show();
  }
  return *view_;
}

void WebHost::setZoom(double zoom) {
  if (zoom == zoom_) return;
  zoom_ = zoom;
  if (view_) view_->setZoomFactor(zoom_);
}

void WebHost::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  emit shown();
}

void WebHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (view_) view_->setGeometry(rect());
}

}  // namespace velora::platform::qt
