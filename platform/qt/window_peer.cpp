#include "platform/qt/window_peer.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QPainter>
#include <QWindow>

#include "platform/qt/accessibility.h"
#include "platform/qt/canvas/display_fonts.h"
#include "platform/qt/canvas/qt_canvas_surface.h"
#include "platform/qt/control_peer.h"
#include "platform/qt/qt_input.h"
#include "platform/qt/qt_toolkit.h"
#include "platform/qt/stage.h"

namespace velora::platform::qt {
namespace {

// Keys pressed in any widget of a window (its pages and movies included) go to
// the window's key preview first: one filter for the application, as every
// event passes it.
class KeyPreviews : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* form = widget ? qobject_cast<FormWidget*>(widget->window()) : nullptr;
    Window* window = form ? form->window() : nullptr;
    if (!window || !window->KeyPreview) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    return window->KeyPreview(KeyCodeOf(key), ShiftOf(key.modifiers()));
  }
};

void WatchKeyPreviews() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  qApp->installEventFilter(new KeyPreviews(qApp));
}

// A pop-up's edge: fixed border, yet no title bar to carry it.
bool DrawnEdge(const Window& window) {
  return window.border() != BorderStyle::None && window.caption().empty() && !window.controlBox();
}

}  // namespace

namespace {

// The stage part of a window: its back colour, its controls, and the
// window's own mouse events in the window's units.
class StageArea : public QWidget {
 public:
  StageArea(FormWidget& form) : QWidget(&form), form_(form) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!form_.window()) return;
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(form_.window()->backColour()));
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    Window* window = form_.window();
    if (!window || !window->MouseMove) return;
    const QPointF at = form_.stage().toDesign(event->position()) * UnitsPerPixel(*window);
    window->MouseMove(ButtonOf(event->buttons()), ShiftOf(event->modifiers()), at.x(), at.y());
  }

 private:
  FormWidget& form_;
};

// The edge of a pop-up without a title bar, drawn above its controls.
class Edge : public QWidget {
 public:
  explicit Edge(QWidget* form) : QWidget(form) { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(QColor(64, 64, 64));
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
  }
};

}  // namespace

namespace {

// A shown topmost window that is not kept above (the speaking window), or null.
FormWidget* TopmostShown() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<FormWidget*>(widget);
        form && form->isVisible() && form->window() && form->window()->topmost() &&
        !form->window()->keptAbove())
      return form;
  return nullptr;
}

// The shown pop-ups kept above the program's other windows.
std::vector<FormWidget*> KeptAbove() {
  std::vector<FormWidget*> forms;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* form = qobject_cast<FormWidget*>(widget);
    if (form && form->isVisible() && form->window() && form->window()->keptAbove())
      forms.push_back(form);
  }
  return forms;
}

// Makes owner the shown pop-up's owner. The window system takes a window's
// owner only as it is shown: it is shown again.
void GiveOwner(FormWidget& popUp, QWindow* owner) {
  QWindow* handle = popUp.windowHandle();
  if (!handle || handle->transientParent() == owner) return;
  handle->setTransientParent(owner);
  popUp.hide();
  popUp.show();
}

// Raises them above over: window managers keep a window above the one it is
// transient for, so they are owned by the window shown or activated last
// until it goes; while a topmost window is shown (the speaking window), by it.
void RaiseKeptAbove(FormWidget* over) {
  if (!over->window()->topmost())
    if (FormWidget* topmost = TopmostShown()) over = topmost;
  if (!over->windowHandle()) return;
  for (FormWidget* popUp : KeptAbove()) {
    GiveOwner(*popUp, over->windowHandle());
    popUp->raise();
  }
}

}  // namespace

FormWidget::FormWidget(Window& window, const Stage& stage)
    : QWidget(nullptr),
      window_(&window),
      stage_(stage),
      area_(new StageArea(*this)),
      edge_(new Edge(this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  edge_->hide();
  WatchKeyPreviews();
}

void FormWidget::showEdge(bool shown) {
  edge_->setGeometry(rect());
  edge_->setVisible(shown);
  edge_->raise();
}

void FormWidget::resizeEvent(QResizeEvent* event) {
  edge_->setGeometry(rect());
  QWidget::resizeEvent(event);
}

void FormWidget::paintEvent(QPaintEvent*) {
  if (!window_) return;
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(window_->backColour()));
}

void FormWidget::keyPressEvent(QKeyEvent* event) {
  if (window_ && window_->KeyDown) {
    window_->KeyDown(KeyCodeOf(*event), ShiftOf(event->modifiers()));
    return;
  }
  QWidget::keyPressEvent(event);
}

bool FormWidget::event(QEvent* event) {
  if (event->type() == QEvent::WinIdChange) emit nativeWindowMade();
  return QWidget::event(event);
}

void FormWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && window_) focusMoved();
  QWidget::changeEvent(event);
}

void FormWidget::focusMoved() {
  if (isActiveWindow()) {
    // The window manager raises the window it activates.
    if (!window_->keptAbove()) RaiseKeptAbove(this);
    window_->focusChanged(true);
    return;
  }
  // The focus counts as lost only to another window of this program (not to
  // a message box, not to another program). A modal window keeps it: the
  // window system may still hand it to a window the modal one blocks.
  auto* taker = qobject_cast<FormWidget*>(QApplication::activeWindow());
  if (!taker || !taker->window_) return;
  if (window_->modal() && window_->visible() && !taker->window_->modal()) {
    activateWindow();
    return;
  }
  window_->focusChanged(false);
}

void FormWidget::closeEvent(QCloseEvent* event) {
  // The window manager's close box (or Alt+F4): the program decides.
  event->ignore();
  if (!window_) return;
  if (window_->CloseBox) window_->CloseBox();
  else if (window_->controlBox()) window_->hide();
}

QtWindowPeer::QtWindowPeer(QtToolkit& toolkit, Window& window)
    : toolkit_(toolkit), window_(window), form_(new FormWidget(window, toolkit.stage())) {
  applyFlags();
  form_->setAccessibleNames(AccessibleNameOf(window_));
  QObject::connect(&toolkit.stage(), &Stage::changed, form_, [this] {
    if (window_.visible()) applyGeometry();
  });
  // A web view made in a shown window makes its native window again, which
  // forgets its owner.
  QObject::connect(form_, &FormWidget::nativeWindowMade, form_, [this] { keepOwner(); });
}

QtWindowPeer::~QtWindowPeer() {
  releaseKeptAbove();
  form_->detach();
  form_->hide();
  emit form_->formHidden();
  form_->deleteLater();
}

void QtWindowPeer::applyFlags() {
  Qt::WindowFlags flags = Qt::Window;
  if (window_.border() == BorderStyle::None || DrawnEdge(window_)) {
    flags |= Qt::FramelessWindowHint;
  } else if (!window_.controlBox()) {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  } else if (window_.border() != BorderStyle::Sizable) {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  }
  if (!window_.showInTaskbar()) flags |= Qt::Tool;
  if (window_.topmost()) flags |= Qt::WindowStaysOnTopHint;
  const bool shown = form_->isVisible();
  if (form_->windowFlags() != flags) {
    form_->setWindowFlags(flags);
    if (shown) {  // changing flags hides a window, and makes its native window again
      applyOwner();
      form_->show();
    }
  }
}

void QtWindowPeer::applyGeometry() {
  const Stage& stage = toolkit_.stage();
  if (window_.state() == WindowState::Maximized) {
    form_->setMinimumSize(0, 0);
    form_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    form_->setGeometry(stage.screenArea());
    form_->area()->setGeometry(stage.area().translated(-stage.screenArea().topLeft()));
    return;
  }
  const QRect design(window_.left() / kTwipsPerPixel, window_.top() / kTwipsPerPixel,
                     std::max(1, window_.width() / kTwipsPerPixel),
                     std::max(1, window_.height() / kTwipsPerPixel));
  QRect bounds = stage.toStage(design).translated(stage.area().topLeft());
  bounds.setSize(bounds.size().expandedTo(QSize(1, 1)));
  if (window_.border() == BorderStyle::Sizable) {
    form_->setMinimumSize(0, 0);
    form_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    form_->setGeometry(bounds);
  } else {
    form_->move(bounds.topLeft());
    form_->setFixedSize(bounds.size());
  }
  form_->area()->setGeometry(QRect(QPoint(0, 0), bounds.size()));
}

void QtWindowPeer::applyOwner() {
  if (window_.state() == WindowState::Maximized) {
    toolkit_.setMainForm(form_);
    owner_ = nullptr;
    return;
  }
  FormWidget* main = toolkit_.mainForm();
  owner_ = main && main != form_ && main->isVisible() ? main : nullptr;
  if (window_.keptAbove())
    if (FormWidget* topmost = TopmostShown()) owner_ = topmost;
  form_->winId();  // the native window, to carry the owner
  keepOwner();
}

void QtWindowPeer::keepOwner() {
  if (QWindow* handle = form_->windowHandle())
    handle->setTransientParent(owner_ ? owner_->windowHandle() : nullptr);
}

void QtWindowPeer::show() {
  if (toolkit_.quitting()) return;
  toolkit_.windowShowing();
  applyFlags();
  applyGeometry();
  for (const auto& control : window_.controls())
    if (auto* peer = dynamic_cast<QtControlPeer*>(control->peer())) peer->windowShowing();
  form_->setWindowModality(window_.modal() ? Qt::ApplicationModal : Qt::NonModal);
  // While a modal window is up, others come up behind its focus: it keeps
  // the input, as the classic toolkit kept it.
  // The pop-ups kept above leave the focus where the learner has it.
  QWidget* modal = QApplication::activeModalWidget();
  const bool activate = (!modal || modal == form_) && !window_.keptAbove();
  applyOwner();
  form_->showEdge(DrawnEdge(window_));
  form_->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  if (window_.state() == WindowState::Minimized) form_->showMinimized();
  else if (window_.state() == WindowState::Maximized)
    form_->showFullScreen();  // the window manager's own word for the whole screen
  else form_->show();
  form_->raise();
  if (activate) form_->activateWindow();
  if (!window_.keptAbove()) RaiseKeptAbove(form_);
}

void QtWindowPeer::releaseKeptAbove() {
  FormWidget* main = toolkit_.mainForm();
  QWindow* owner = main && main != form_ && main->isVisible() ? main->windowHandle() : nullptr;
  for (FormWidget* popUp : KeptAbove())
    if (QWindow* handle = popUp->windowHandle();
        handle && handle->transientParent() == form_->windowHandle())
      GiveOwner(*popUp, owner);
}

void QtWindowPeer::hide() {
  releaseKeptAbove();
  form_->hide();
  // A hidden window keeps no image of itself (a whole screen's on X, held
  // until it is shown again): its next paint sizes the image afresh and
  // draws all of it, as a window shown does anyway.
  if (QBackingStore* image = form_->backingStore()) image->resize(QSize(1, 1));
  emit form_->formHidden();
}

void QtWindowPeer::propertyChanged(Window&, WindowProperty property) {
  switch (property) {
    case WindowProperty::Caption:
      form_->setWindowTitle(AnsiText(window_.caption()));
      applyFlags();
      form_->setAccessibleNames(AccessibleNameOf(window_));
      break;
    case WindowProperty::AccessibleName:
      form_->setAccessibleNames(AccessibleNameOf(window_));
      break;
    case WindowProperty::Geometry:
    case WindowProperty::State:
      if (window_.visible()) applyGeometry();
      break;
    case WindowProperty::BackColour:
      form_->update();
      break;
    case WindowProperty::Border:
    case WindowProperty::Taskbar:
    case WindowProperty::Topmost:
      applyFlags();
      break;
    case WindowProperty::Enabled:
      form_->setEnabled(window_.enabled());
      break;
    case WindowProperty::Icon:
      form_->setWindowIcon(window_.icon().empty() ? QIcon()
                                                  : QIcon(toolkit_.loadPicture(window_.icon())));
      break;
    case WindowProperty::Focus:
      if (window_.visible()) {
        form_->raise();
        form_->activateWindow();
      }
      break;
  }
}

}  // namespace velora::platform::qt
