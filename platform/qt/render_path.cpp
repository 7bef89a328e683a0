/*
 * Decides whether Qt Quick draws with OpenGL or in software, in two steps. PrepareRenderPath()
 * judges by device nodes alone and has to run before the application object exists, as the
 * shared-context attribute counts only then. ChooseRenderPath() makes a real OpenGL context, so it
 * needs the application, and must come before the first Quick window.
 */
#include "platform/qt/render_path.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

namespace velora::platform::qt {

bool NoGpuDevice() {
  const QDir drm("/dev/dri");
  // QDir lists device nodes only with the System filter.
  if (!drm.entryList({"card*", "renderD*"}, QDir::System).isEmpty()) return false;
  return !QFileInfo::exists("/dev/nvidiactl") && !QFileInfo::exists("/dev/dxg");
}

bool OpenGlIsSoftware() {
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  // No usable context counts as software, as does an empty renderer name below.
  if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface)) return true;
  const auto* renderer =
      reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
  const QByteArray name = QByteArray(renderer ? renderer : "").toLower();
  context.doneCurrent();
  for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "software"})
    if (name.contains(software)) return true;
  return name.isEmpty();
}

void PrepareRenderPath() {
  if (!NoGpuDevice()) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return;
  }
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  // Qt WebEngine makes an OpenGL context as the application starts, which
  // loads the driver; on X without OpenGL it makes none.
  if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
}

void ChooseRenderPath() {
  // Already settled by the first step; asking OpenGL would load the driver for nothing.
  if (QQuickWindow::graphicsApi() == QSGRendererInterface::Software) return;
  if (OpenGlIsSoftware()) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

}  // namespace velora::platform::qt
