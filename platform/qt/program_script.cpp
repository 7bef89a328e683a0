/*
 * Builds a script for the application world that also runs in subframes; the caller chooses its
 * name, its moment of injection and its source.
 */
#include "platform/qt/program_script.h"

namespace velora::platform::qt {

QWebEngineScript ProgramScript(const QString& name, QWebEngineScript::InjectionPoint point,
                               const QString& source) {
  QWebEngineScript script;
  script.setName(name);
  script.setInjectionPoint(point);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(source);
  return script;
}

}  // namespace velora::platform::qt
