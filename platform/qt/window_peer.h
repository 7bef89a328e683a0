#pragma once
// A window as a top-level widget. Window bounds are twips (15 to a pixel).
// Borders: none is frameless; a fixed dialog border without caption and
// control box (the pop-ups) is frameless with a drawn edge; others get the
// window manager's frame, with a close box only where the control box is.
// Topmost is the window manager's stay-on-top; no taskbar button makes it
// a tool window.
//
// Windows are placed on the stage (stage.h): a maximised window covers the
// whole screen (full screen to the window manager, which then places it
// there, panels and all) in its back colour with the stage in the middle; any other
// window is the stage's scale of its design size, at its design place on the
// stage. The controls lie on the window's stage area, which clips them to the
// design's screen. A window that is not maximised is transient for the
// maximised window shown last (the main window the learner works in), so a
// window manager keeps it above that window, also after a click raised it.
#include <QPointer>
#include <QWidget>

#include "platform/window.h"

namespace velora::platform::qt {

class QtToolkit;
class Stage;

class FormWidget : public QWidget {
  Q_OBJECT
 public:
  FormWidget(Window& window, const Stage& stage);
  void detach() { window_ = nullptr; }
  Window* window() const { return window_; }
  const Stage& stage() const { return stage_; }
  // Where the controls lie: the design's screen part of the window.
  QWidget* area() const { return area_; }
  // The window's and its stage's name for assistive technology.
  void setAccessibleNames(const QString& name) {
    setAccessibleName(name);
    area_->setAccessibleName(name);
  }
  // The drawn edge of a pop-up without a title bar, above the controls.
  void showEdge(bool shown);

 signals:
  // Hidden by the logic (or the close box): modal loops on it end.
  void formHidden();
  // The native window was made (again).
  void nativeWindowMade();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void focusMoved();
  Window* window_;
  const Stage& stage_;
  QWidget* area_;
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
  // Hands the pop-ups this window owns back to the main window.
  void releaseKeptAbove();
  void applyFlags();
  void applyGeometry();
  // Transient for the main window, or for none.
  void applyOwner();
  void keepOwner();

  QtToolkit& toolkit_;
  Window& window_;
  FormWidget* form_;
  QPointer<QWidget> owner_;
};

}  // namespace velora::platform::qt
