#pragma once
// Where a browser or movie player shows its page. The WebEngine view (and
// with it a page and its renderer) is made on first use, not with the
// control: a window holds several such controls that may never load
// anything, and each view costs start-up time.
#include <QPointer>
#include <QWebEngineView>
#include <QWidget>
#include <functional>

namespace velora::platform::qt {

class WebHost : public QWidget {
  Q_OBJECT
 public:
  explicit WebHost(QWidget* parent);

  // The view, or null while nothing has needed it.
  QWebEngineView* view() const { return view_; }
  // The view, made with the page makePage gives it when there is none yet.
  QWebEngineView& ensureView(const std::function<QWebEnginePage*(QWebEngineView&)>& makePage);
  // The stage's scale: the page is laid out in design pixels and drawn at it.
  void setZoom(double zoom);

 signals:
  // The host has come on screen (its window was shown, or it was).
  void shown();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPointer<QWebEngineView> view_;
  double zoom_ = 1;
};

}  // namespace velora::platform::qt
