#include "platform/qt/render_path.h"

#include <QByteArray>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

namespace velora::platform::qt {

bool OpenGlIsSoftware() {
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface)) return true;
  const auto* renderer =
      reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
  const QByteArray name = QByteArray(renderer ? renderer : "").toLower();
  context.doneCurrent();
  for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "software"})
    if (name.contains(software)) return true;
  return name.isEmpty();
}

void ChooseRenderPath() {
  if (OpenGlIsSoftware()) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

}  // namespace velora::platform::qt
