#pragma once
// Where a browser or movie player shows its page. The WebEngine view (and
// with it a page and its renderer) is made on first use, not with the
// control: a window holds several such controls that may never load
// anything, and each view costs start-up time. Where the engine can show
// again what its view showed (releaseWhenHidden), a view that stays hidden
// (its window or it) for a while is released, with its page and its share of
// a renderer; the engine makes a new one when the host is shown again.
#include <QPointer>
#include <QTimer>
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
  // Views hidden this long are released; never by default.
  static constexpr int kReleaseAfterMs = 10000;
  void releaseWhenHidden(int afterMs = kReleaseAfterMs) { releaseAfterMs_ = afterMs; }

 signals:
  // The host has come on screen (its window was shown, or it was).
  void shown();
  // The view is about to go: what it shows is to be shown again when the
  // host is.
  void releasing();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void release();

  QPointer<QWebEngineView> view_;
  double zoom_ = 1;
  int releaseAfterMs_ = -1;  // never
  QTimer releaseTimer_;
};

}  // namespace velora::platform::qt
