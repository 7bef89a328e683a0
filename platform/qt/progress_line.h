#pragma once
// The line a download under way shows (Toolkit::showProgress): a strip at
// the bottom of the design's screen of the window in front, over its
// controls, painted at once (no event runs for it).
#include <QLabel>
#include <QPointer>
#include <QString>

namespace velora::platform::qt {

class FormWidget;

class ProgressLine {
 public:
  // Shows text over the form (null: nowhere); an empty text takes it away.
  void show(FormWidget* form, const QString& text);

 private:
  QPointer<QLabel> label_;
};

}  // namespace velora::platform::qt
