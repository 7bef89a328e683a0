/*
 * Describes one screen in a JSON file in the temp folder, then points QT_QPA_PLATFORM at it. The
 * variable is set last, so a failed open or rename leaves the environment as it was.
 */
#include "driver/offscreen_screen.h"

#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

namespace velora::platform::qt::driver {

void UseOffscreenScreen(int widthPx, int heightPx, int devicePixelRatio) {
  const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
  // A value that already carries a configfile is not equal to "offscreen", so a second call with
  // another size changes nothing.
  if (!asked.isEmpty() && asked != "offscreen") return;
  // The name holds all that the content depends on, plus the user id: 800 by 600 at ratio 1 for
  // user 1000 gives velora-offscreen-800x600@1-1000.json.
  const QString file = QDir::temp().filePath(QString("velora-offscreen-%1x%2@%3-%4.json")
                                                 .arg(widthPx)
                                                 .arg(heightPx)
                                                 .arg(devicePixelRatio)
                                                 .arg(getuid()));
  // Written beside and renamed into place: programs starting together read
  // either the whole file or the same whole file again.
  const QString part = file + "." + QString::number(getpid());
  QFile config(part);
  if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  config.write(
      QString(R"({"screens": [{"name": "velora", "x": 0, "y": 0, "width": %1, "height": %2,)"
              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": %3}]})")
          .arg(widthPx)
          .arg(heightPx)
          .arg(devicePixelRatio)
          .toUtf8());
  config.close();
  if (std::rename(part.toLocal8Bit().constData(), file.toLocal8Bit().constData()) != 0) return;
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file).toUtf8());
}

}  // namespace velora::platform::qt::driver
