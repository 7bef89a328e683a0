/*
 * Gives Qt's offscreen platform one screen of a chosen size, by writing a JSON description and
 * naming it in QT_QPA_PLATFORM; Qt reads that variable when the application object is made, so the
 * call must come first.
 */
#include "platform/qt/driver/offscreen_screen.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <unistd.h>

namespace velora::platform::qt::driver {

void UseOffscreenScreen(int widthPx, int heightPx) {
  const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
  // An explicit choice of another platform wins; unset or plain "offscreen" gets the configured
  // screen.
  if (!asked.isEmpty() && asked != "offscreen") return;
  const QString file =
      QDir::temp().filePath(QString("velora-offscreen-%1x%2-%3.json").arg(widthPx).arg(heightPx).arg(getuid()));
  QFile config(file);
  if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  config.write(QString(R"({"screens": [{"name": "velora", "x": 0, "y": 0, "width": %1, "height": %2,)"
                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(widthPx)
                   .arg(heightPx)
                   .toUtf8());
  config.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file).toUtf8());
}

}  // namespace velora::platform::qt::driver
