#include "platform/qt/link_names.h"

namespace velora::platform::qt {

QWebEngineScript LinkNamesScript() {
  QWebEngineScript script;
  script.setName("velora-link-names");
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(R"(
    (function () {
      var written = new WeakMap();
      document.addEventListener('click', function (event) {
        var link = event.target instanceof Element && event.target.closest('a[href], area[href]');
        if (!link) return;
        if (!written.has(link)) written.set(link, link.getAttribute('href'));
        var name = written.get(link);
        if (name.indexOf('%') >= 0) link.setAttribute('href', name.replace(/%/g, '%25'));
      }, true);
    })();)");
  return script;
}

}  // namespace velora::platform::qt
