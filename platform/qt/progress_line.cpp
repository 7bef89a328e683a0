/*
 * Shows a text on a label laid over a form's area, keeping the label until another form's area is
 * asked for.
 */
#include "platform/qt/progress_line.h"

#include "platform/qt/window_peer.h"

namespace velora::platform::qt {

void ProgressLine::show(FormWidget* form, const QString& text) {
  if (text.isEmpty() || !form) {
    if (label_) label_->hide();
    return;
  }
  QWidget* area = form->area();
  if (!label_ || label_->parentWidget() != area) {
    // The area owns the label and may have taken it along; the pointer is null then and the delete
    // does nothing.
    delete label_.data();
    label_ = new QLabel(area);
    label_->setObjectName("progressLine");
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setTextFormat(Qt::PlainText);  // file names come from the course
    label_->setStyleSheet(
        "QLabel { background: #0f4c5c; color: #f6ecd9; padding: 4px 12px; border-radius: 6px;"
        " font-family: 'DejaVu Sans'; font-size: 13px; }");
  }
  label_->setText(text);
  // The position needs the new size: a 200 by 30 label in an 800 by 600 area goes to 300, 558.
  label_->adjustSize();
  constexpr int kMargin = 12;
  label_->move((area->width() - label_->width()) / 2, area->height() - label_->height() - kMargin);
  label_->raise();
  label_->show();
  label_->repaint();
}

}  // namespace velora::platform::qt
