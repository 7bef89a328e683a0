// The host page's worker: reads and compiles the SWF player's WebAssembly
// (host_compile.js?module=URL) on a thread of its own and posts the page
// the module, or why there is none.
(function () {
  "use strict";
  const url = new URLSearchParams(location.search).get("module");
  const request = new XMLHttpRequest();
  request.open("GET", url);
  request.responseType = "arraybuffer";
  request.onload = () => {
    WebAssembly.compile(request.response).then(
      (module) => postMessage(module),
      (error) => postMessage(String(error)));
  };
  request.onerror = () => postMessage("cannot read " + url);
  request.send();
})();
