#pragma once
// A window as a top-level widget. Window bounds are twips (15 to a pixel).
// Borders: none is frameless; a fixed dialog border without caption and
// control box (the pop-ups) is frameless with a drawn edge; others get the
// window manager's frame, with a close box only where the control box is.
// Topmost is the window manager's stay-on-top; no taskbar button makes it
// a tool window.
#include <QWidget>

#include "platform/window.h"

namespace velora::platform::qt {

class QtToolkit;

class FormWidget : public QWidget {
  Q_OBJECT
 public:
  explicit FormWidget(Window& window);
  void detach() { window_ = nullptr; }
  Window* window() const { return window_; }
  // The drawn edge of a pop-up without a title bar, above the controls.
  void showEdge(bool shown);

 signals:
  // Hidden by the logic (or the close box): modal loops on it end.
  void formHidden();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void focusMoved();
  Window* window_;
  QWidget* edge_;
};

class QtWindowPeer : public WindowPeer {
 public:
  QtWindowPeer(QtToolkit& toolkit, Window& window);
  ~QtWindowPeer() override;

  void show() override;
  void hide() override;
  void propertyChanged(Window& window, WindowProperty property) override;

  FormWidget* form() const { return form_; }

 private:
  void applyFlags();
  void applyGeometry();

  QtToolkit& toolkit_;
  Window& window_;
  FormWidget* form_;
};

}  // namespace velora::platform::qt
