#include "e2e/desktop/x_clicks.h"

#include <QCursor>
#include <QProcess>
#include <QWebEngineView>
#include <QWidget>

#include "testing/qt_testing.h"

namespace velora::platform::qt {
namespace {

// at: logical pixels of the screen; the X server counts device pixels.
bool ClickAt(const QWidget& widget, QPoint at) {
  const double ratio = widget.devicePixelRatioF();
  const QPoint dot = (QPointF(at) * ratio).toPoint();
  // xdotool's --sync waits for the pointer to move (15 s and on when it is
  // there already, as after the same link's click): then it only clicks.
  QStringList args;
  if ((QPointF(QCursor::pos()) * ratio).toPoint() != dot)
    args << "mousemove"
         << "--sync" << QString::number(dot.x()) << QString::number(dot.y());
  return QProcess::execute("xdotool", args << "click"
                                           << "1") == 0;
}

}  // namespace

bool ClickElement(QWebEngineView& view, const QString& selector) {
  const QString quoted = "'" + QString(selector).replace("'", "\\'") + "'";
  const QVariant centre =
      testing::RunScript(*view.page(),
                         "(() => { const e = document.querySelector(" + quoted +
                             "); if (!e) return null; e.scrollIntoView({block: 'nearest'});"
                             " const r = e.getBoundingClientRect(); "
                             "return [r.left + r.width / 2, r.top + r.height / 2]; })()",
                         QWebEngineScript::ApplicationWorld);
  const QVariantList xy = centre.toList();
  if (xy.size() != 2) return false;
  const double zoom = view.zoomFactor();
  return ClickAt(
      view, view.mapToGlobal(QPointF(xy[0].toDouble() * zoom, xy[1].toDouble() * zoom).toPoint()));
}

bool ClickWidget(const QWidget& widget) {
  return ClickAt(widget, widget.mapToGlobal(widget.rect().center()));
}

bool PressKey(const QString& key) { return QProcess::execute("xdotool", {"key", key}) == 0; }

}  // namespace velora::platform::qt
