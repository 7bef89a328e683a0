/*
 * Makes the Qt widget that stands for one control and carries traffic both ways between them.
 * Property changes arrive in propertyChanged, which picks the apply method that copies the
 * control's current state to the widget; user input comes back through the connections of
 * connectInput and the key handlers, which update the control before raising its event. Sizes run
 * from the control's units to design pixels and then to the stage's scale. Controls without a
 * widget leave widget_ null, so the entry points test it before the apply methods use it
 * unchecked.
 */
#include "platform/qt/control_peer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/canvas.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/canvas/display_fonts.h"
#include "platform/qt/canvas/qt_canvas_surface.h"
#include "platform/qt/canvas_widget.h"
#include "platform/qt/control_widget.h"
#include "platform/qt/qt_input.h"
#include "platform/qt/qt_toolkit.h"
#include "platform/qt/stage.h"
#include "platform/qt/web_host.h"
#include "platform/qt/window_peer.h"

namespace velora::platform::qt {
namespace {

// Text boxes raise KeyDown before the box takes the key.
class TextBoxWidget : public QLineEdit {
 public:
  // Has no Q_OBJECT, so it is found with dynamic_cast, not qobject_cast.
  TextBoxWidget(Control& control, QWidget* parent) : QLineEdit(parent), control_(&control) {}
  void detach() { control_ = nullptr; }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // KeyDown runs program code that may destroy this widget, so the guard is taken before the
    // call and tested before the key goes on to the line edit.
    QPointer<TextBoxWidget> self(this);
    if (control_ && control_->KeyDown)
      control_->KeyDown(KeyCodeOf(*event), ShiftOf(event->modifiers()));
    if (self) QLineEdit::keyPressEvent(event);
  }

 private:
  Control* control_;
};

// Enter presses a focused button as Space does, as on the classic desktop
// (Qt leaves Enter to a dialog's default button).
class ButtonWidget : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  // Only the first press of a held Enter clicks; its repeats go to the base class. It returns
  // straight after click() because the Click handler may have closed the window and taken the
  // button with it.
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !event->isAutoRepeat() && isEnabled()) {
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

// The widget belongs to its Qt parent. Timers and media players have nothing to show and give
// null. There is no default case, so the compiler can warn when a new kind is left out.
QWidget* CreateWidget(Control& control, const Stage& stage, QWidget* parent) {
  switch (control.kind()) {
    case ControlKind::Label:
      return new LabelWidget(control, stage, parent);
    case ControlKind::Button:
      return new ButtonWidget(parent);
    case ControlKind::Frame:
      return new FrameWidget(control, stage, parent);
    case ControlKind::PictureBox:
      return new CanvasWidget(control, stage, parent);
    case ControlKind::Image:
      return new ImageWidget(control, stage, parent);
    case ControlKind::TextBox:
      return new TextBoxWidget(control, parent);
    case ControlKind::CheckBox:
      return new QCheckBox(parent);
    case ControlKind::ComboBox:
      return new QComboBox(parent);
    case ControlKind::ListBox:
    case ControlKind::FileList:
      return new QListWidget(parent);
    case ControlKind::Browser:
    case ControlKind::MoviePlayer:
      return new WebHost(parent);
    case ControlKind::Line:
      return new LineWidget(control, stage, parent);
    case ControlKind::Shape:
      return new ShapeWidget(control, stage, parent);
    case ControlKind::Timer:
    case ControlKind::MediaPlayer:
      return nullptr;
  }
  return nullptr;
}

// One handler is enough to make a lightweight control take the mouse instead of letting it
// through.
bool HasMouseHandlers(const Control& control) {
  return control.Click || control.MouseDown || control.MouseMove || control.MouseUp;
}

}  // namespace

// containerWidget() already runs in the initialiser list and reads control_, so control_ has to be
// declared before widget_. The stage is connected with context_ as receiver, so a scale change
// cannot reach a peer that is gone.
QtControlPeer::QtControlPeer(QtToolkit& toolkit, Control& control)
    : toolkit_(toolkit),
      control_(control),
      widget_(CreateWidget(control, toolkit.stage(), containerWidget())) {
  if (!widget_) return;
  connectInput();
  applyStacking();
  applyGeometry();
  applyFont();
  applyCaption();
  applyAccessibleName();
  widget_->setVisible(control_.visible());
  QObject::connect(&toolkit.stage(), &Stage::changed, &context_, [this] { applyScale(); });
}

QtControlPeer::~QtControlPeer() {
  // widget_ is a QPointer and is null here too if the Qt parent has already deleted the widget.
  if (!widget_) return;
  if (auto* painted = qobject_cast<ControlWidget*>(widget_)) painted->detach();
  if (auto* box = dynamic_cast<TextBoxWidget*>(widget_.data())) box->detach();
  widget_->hide();
  // The peer can be destroyed from within an event of this very widget, so deletion waits for the
  // event loop. Until then the widget is hidden, and detached above where it holds a pointer to
  // the control.
  widget_->deleteLater();
}

// These kinds must match the four widget classes that applyStacking skips; a kind added to one
// place only would be stacked wrongly.
bool QtControlPeer::lightweight() const {
  switch (control_.kind()) {
    case ControlKind::Label:
    case ControlKind::Image:
    case ControlKind::Line:
    case ControlKind::Shape:
      return true;
    default:
      return false;
  }
}

// A container that has no widget falls back to the form's area, and without a form the result is
// null.
QWidget* QtControlPeer::containerWidget() const {
  if (control_.container())
    if (QWidget* container = QtToolkit::widgetOf(*control_.container())) return container;
  auto* form = qobject_cast<FormWidget*>(QtToolkit::widgetOf(control_.owner()));
  return form ? form->area() : nullptr;
}

void QtControlPeer::connectInput() {
  Control& control = control_;
  if (auto* button = qobject_cast<QPushButton*>(widget_)) {
    // A mouse click then leaves the focus where it was, for instance in a text box; Tab still
    // reaches the button.
    button->setFocusPolicy(Qt::TabFocus);
    QObject::connect(button, &QPushButton::clicked, &context_, [&control] {
      if (control.Click) control.Click();
    });
  } else if (auto* box = qobject_cast<QLineEdit*>(widget_)) {
    // textEdited comes from the user's typing only, not from setText, so a caption set by the
    // program does not raise Change.
    QObject::connect(box, &QLineEdit::textEdited, &context_, [&control](const QString& text) {
      control.setCaption(AnsiBytes(text));
      if (control.Change) control.Change();
    });
  } else if (auto* check = qobject_cast<QCheckBox*>(widget_)) {
    QObject::connect(check, &QCheckBox::clicked, &context_, [&control](bool ticked) {
      // The value is stored first so that the Click handler reads the new state.
      control.setValue(ticked ? 1 : 0);
      if (control.Click) control.Click();
    });
  } else if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
    QObject::connect(combo, &QComboBox::activated, &context_, [&control](int index) {
      if (auto* list = dynamic_cast<ListControl*>(&control)) list->setListIndex(index);
    });
  } else if (auto* list = qobject_cast<QListWidget*>(widget_)) {
    // Unlike the signals used above, currentRowChanged also fires when code moves the row. That is
    // why applyItems and applyValue block the list's signals.
    QObject::connect(list, &QListWidget::currentRowChanged, &context_, [&control](int row) {
      if (auto* items = dynamic_cast<ListControl*>(&control)) items->setListIndex(row);
    });
  }
}

void QtControlPeer::windowShowing() {
  if (!widget_) return;
  applyGeometry();
  // Decided here and not in the constructor, because the handlers are assigned after the control
  // is made.
  widget_->setAttribute(Qt::WA_TransparentForMouseEvents,
                        lightweight() && !HasMouseHandlers(control_));
}

// children() runs from the bottom of the stack to the top. With a label A and a button B present,
// a new label C goes under B, giving A, C, B. Windowed controls and those marked on top simply go
// to the top.
void QtControlPeer::applyStacking() {
  QWidget* parent = widget_->parentWidget();
  if (!parent || !lightweight() || control_.onTop()) {
    widget_->raise();
    return;
  }
  // Beneath the first windowed sibling, above the lightweight ones before it.
  for (QObject* child : parent->children()) {
    auto* sibling = qobject_cast<QWidget*>(child);
    if (!sibling || sibling == widget_ || sibling->isWindow()) continue;
    if (qobject_cast<LabelWidget*>(sibling) || qobject_cast<ImageWidget*>(sibling) ||
        qobject_cast<LineWidget*>(sibling) || qobject_cast<ShapeWidget*>(sibling))
      continue;
    widget_->stackUnder(sibling);
    return;
  }
  widget_->raise();
}

void QtControlPeer::applyGeometry() {
  const Window& window = control_.owner();
  int width = ToPixels(window, control_.width());
  int height = ToPixels(window, control_.height());
  if (control_.kind() == ControlKind::Line) {
    // A flat line has a height of 0, which would leave the widget nothing to paint on; the second
    // minimum below holds after scaling, when one design pixel may shrink to none.
    width = std::max(1, width);
    height = std::max(1, height);
  }
  const Stage& stage = toolkit_.stage();
  QRect bounds =
      stage.toStage(QRect(ToPixels(window, control_.left()), ToPixels(window, control_.top()),
                          std::max(0, width), std::max(0, height)));
  // A line keeps at least one pixel of the screen.
  if (control_.kind() == ControlKind::Line) bounds.setSize(bounds.size().expandedTo(QSize(1, 1)));
  widget_->setGeometry(bounds);
  if (auto* host = qobject_cast<WebHost*>(widget_)) host->setZoom(stage.scale());
  if (auto* box = dynamic_cast<PictureBox*>(&control_))
    if (auto* surface = dynamic_cast<QtCanvasSurface*>(box->surface())) {
      // The canvas keeps its size in design pixels; only its resolution follows the stage.
      surface->setResolution(stage.dotsPerPixel());
      surface->resize(box->widthPx(), box->heightPx());
    }
}

void QtControlPeer::applyScale() {
  applyGeometry();
  applyFont();
  // Painted controls draw their picture in design pixels; a button's icon
  // takes the scale.
  if (qobject_cast<QPushButton*>(widget_)) applyPicture();
}

void QtControlPeer::applyAccessibleName() {
  const QString name = AccessibleNameOf(control_);
  widget_->setAccessibleName(name);
  if (auto* host = qobject_cast<WebHost*>(widget_))
    if (QWidget* view = host->view()) view->setAccessibleName(name);
}

void QtControlPeer::applyCaption() {
  const QString text = AnsiText(control_.caption());
  if (auto* button = qobject_cast<QPushButton*>(widget_)) {
    button->setText(text);
  } else if (auto* box = qobject_cast<QLineEdit*>(widget_)) {
    // While the user types, the box already holds this text. Setting it again would move the
    // cursor to the end and clear the undo history.
    if (box->text() != text) box->setText(text);
    box->setAlignment(control_.alignment() == Alignment::Center  ? Qt::AlignHCenter
                      : control_.alignment() == Alignment::Right ? Qt::AlignRight
                                                                 : Qt::AlignLeft);
  } else if (auto* check = qobject_cast<QCheckBox*>(widget_)) {
    check->setText(text);
  }
  fitToContent();
  widget_->update();
}

void QtControlPeer::applyFont() {
  // Painted controls scale their own drawing and need only a repaint. Native widgets need the
  // scaled size: 48 points are 64 pixels, and 96 at a scale of 1.5. The minimum of 1 is there
  // because Qt rejects a pixel size of 0.
  if (!qobject_cast<ControlWidget*>(widget_)) {
    QFont font = ToQFont(control_.font());
    font.setPixelSize(std::max(1, toolkit_.stage().toStage(font.pixelSize())));
    widget_->setFont(font);
  }
  fitToContent();
  widget_->update();
}

void QtControlPeer::applyPicture() {
  const QPixmap picture =
      control_.picture().empty() ? QPixmap() : toolkit_.loadPicture(control_.picture());
  if (auto* painted = qobject_cast<ControlWidget*>(widget_)) {
    painted->setPicture(picture);
  } else if (auto* button = qobject_cast<QPushButton*>(widget_)) {
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size() * toolkit_.stage().scale());
  }
  fitToContent();
}

void QtControlPeer::applyItems() {
  auto* list = dynamic_cast<ListControl*>(&control_);
  if (!list) return;
  // Lists are filled an item at a time: one more item is appended, anything
  // else fills the list again.
  const auto& items = list->items();
  auto refill = [&items](auto* widget, int shown) {
    // clear() and the added items move the current row, which would otherwise be written back to
    // the control as if the user had chosen it.
    const QSignalBlocker quiet(widget);
    // With 4 items shown and 5 in the list, only the last is added. The left side is at least 1,
    // so an empty list never gets to back() and is cleared below.
    if (size_t(shown) + 1 == items.size()) {
      widget->addItem(AnsiText(items.back()));
      return;
    }
    widget->clear();
    QStringList texts;
    for (const std::string& item : items) texts << AnsiText(item);
    widget->addItems(texts);
  };
  if (auto* combo = qobject_cast<QComboBox*>(widget_)) refill(combo, combo->count());
  else if (auto* box = qobject_cast<QListWidget*>(widget_)) refill(box, box->count());
  // Filling an empty combo box makes Qt select its first item, so the control's own index is put
  // back.
  applyValue();
}

void QtControlPeer::applyValue() {
  if (auto* check = qobject_cast<QCheckBox*>(widget_)) {
    // Any value but 0 shows as ticked. setChecked does not emit clicked, so Click is not raised.
    check->setChecked(control_.value() != 0);
    return;
  }
  auto* list = dynamic_cast<ListControl*>(&control_);
  if (!list) return;
  if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(list->listIndex());
  } else if (auto* box = qobject_cast<QListWidget*>(widget_)) {
    const QSignalBlocker quiet(box);
    box->setCurrentRow(list->listIndex());
  }
}

// Measures in design pixels and moves the control in its own units: at 15 units per pixel a text
// 40 pixels wide makes the label 600 wide. The size is set on the control, not on the widget, so
// that the program reads the fitted size.
void QtControlPeer::fitToContent() {
  const int scale = UnitsPerPixel(control_.owner());
  QSize size;
  if (qobject_cast<LabelWidget*>(widget_)) {
    if (!control_.autoSize()) return;
    // Wrapped text is measured within the control's present width; 0 stands for no wrapping.
    const TextSize text = toolkit_.labelTextSize(
        control_.caption(), control_.font(),
        control_.wordWrap() ? ToPixels(control_.owner(), control_.width()) : 0);
    size = QSize(text.widthPx, text.heightPx);
  } else if (auto* image = qobject_cast<ImageWidget*>(widget_)) {
    // Without a picture the control keeps its size instead of collapsing to nothing.
    if (control_.stretch() || image->picture().isNull()) return;
    size = image->picture().size();
  } else {
    return;
  }
  control_.move(control_.left(), control_.top(), size.width() * scale, size.height() * scale);
}

void QtControlPeer::propertyChanged(Control&, Property property) {
  if (!widget_) return;
  switch (property) {
    case Property::Geometry:
      applyGeometry();
      break;
    case Property::Visible:
      widget_->setVisible(control_.visible());
      break;
    case Property::Enabled:
      widget_->setEnabled(control_.enabled());
      break;
    case Property::Caption:
    case Property::AutoSize:
    case Property::WordWrap:
    case Property::Alignment:
      applyCaption();
      applyAccessibleName();
      break;
    case Property::Font:
      applyFont();
      applyAccessibleName();
      break;
    case Property::AccessibleName:
      applyAccessibleName();
      break;
    case Property::ToolTip:
      widget_->setToolTip(AnsiText(control_.toolTip()));
      break;
    case Property::Picture:
      applyPicture();
      break;
    case Property::Items:
      applyItems();
      break;
    case Property::Value:
      applyValue();
      break;
    case Property::OnTop:
      applyStacking();
      break;
    case Property::Container:
      // Qt hides a widget that changes its parent and stacks it anew, so stacking, place and
      // visibility are all applied again, after the move.
      widget_->setParent(containerWidget());
      applyStacking();
      applyGeometry();
      widget_->setVisible(control_.visible());
      break;
    case Property::Focus:
      widget_->setFocus();
      break;
    // Neither has anything to show on the widget.
    case Property::Tag:
    case Property::Interval:
      break;
    case Property::ForeColour:
    case Property::BackColour:
    case Property::Transparent:
    case Property::Border:
      widget_->update();
      break;
  }
}

void QtControlPeer::refresh(Control&) {
  // repaint() paints before it returns, where update() would wait for the event loop; a program
  // busy in a long handler still gets its picture on the screen.
  if (widget_) widget_->repaint();
}

}  // namespace velora::platform::qt
