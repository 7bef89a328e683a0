/*
 * Gives Qt an accessible object for each of the toolkit's own widget classes and works out the
 * names for controls and windows. Qt calls the installed factory with an object, and the widget's
 * class decides the role and whether it may count as decoration. The AccessibleNameOf functions
 * are a separate path: the decoration test reads the name set on the widget, not their result.
 */
#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/control.h"
#include "platform/qt/canvas/display_fonts.h"
#include "platform/qt/canvas_widget.h"
#include "platform/qt/control_widget.h"
#include "platform/qt/window_peer.h"
#include "platform/window.h"

namespace velora::platform::qt {
namespace {

// A local static exists from its first use, so a reader can be set at any point of start-up; it is
// empty until then.
GlyphTextReader& Reader() {
  static GlyphTextReader reader;
  return reader;
}

class ToolkitAccessible : public QAccessibleWidget {
 public:
  ToolkitAccessible(QWidget* widget, QAccessible::Role role, bool mayDecorate)
      : QAccessibleWidget(widget, role), mayDecorate_(mayDecorate) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // Worked out at each query, so a picture named later stops being invisible.
    if (mayDecorate_ && widget()->accessibleName().isEmpty()) state.invisible = true;
    return state;
  }

 private:
  bool mayDecorate_;
};

QAccessibleInterface* Interface(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  auto make = [widget](QAccessible::Role role, bool mayDecorate = false) {
    // Qt's accessibility cache takes ownership of the returned object.
    return new ToolkitAccessible(widget, role, mayDecorate);
  };
  if (qobject_cast<FormWidget*>(widget)) return make(QAccessible::Window);
  if (qobject_cast<LabelWidget*>(widget)) return make(QAccessible::StaticText, true);
  if (qobject_cast<ImageWidget*>(widget)) return make(QAccessible::Graphic, true);
  if (qobject_cast<LineWidget*>(widget)) return make(QAccessible::Separator, true);
  if (qobject_cast<ShapeWidget*>(widget)) return make(QAccessible::Graphic, true);
  if (qobject_cast<FrameWidget*>(widget)) return make(QAccessible::Grouping);
  if (qobject_cast<CanvasWidget*>(widget)) return make(QAccessible::Canvas);
  // Null lets Qt go on to its other factories, so ordinary widgets keep their standard interface.
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&Interface);
}

void SetGlyphTextReader(GlyphTextReader reader) { Reader() = std::move(reader); }

QString AccessibleNameOf(const Control& control) {
  if (!control.accessibleName().empty()) return QString::fromStdString(control.accessibleName());
  if (control.caption().empty()) return {};
  // Glyph codes are positions in a font, not letters; decoded as ANSI they would be read out as
  // nonsense, so without a reader the name stays empty.
  if (!IsGlyphCodeFont(ToQFont(control.font()))) return AnsiText(control.caption());
  return Reader() ? QString::fromStdString(Reader()(control.caption())) : QString();
}

QString AccessibleNameOf(const Window& window) {
  if (!window.accessibleName().empty()) return QString::fromStdString(window.accessibleName());
  return AnsiText(window.caption());
}

}  // namespace velora::platform::qt
