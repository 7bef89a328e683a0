#pragma once
// A script of the program's own (the application world), run in every frame
// of a page: the page's scripts neither see nor change it.
#include <QString>
#include <QWebEngineScript>

namespace velora::platform::qt {

QWebEngineScript ProgramScript(const QString& name, QWebEngineScript::InjectionPoint point,
                               const QString& source);

}  // namespace velora::platform::qt
