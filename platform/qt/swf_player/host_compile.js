// The host page's worker: reads and compiles the SWF player's WebAssembly
// (host_compile.js?module=URL) on a thread of its own and posts the page
// the module, or why there is none. The file is read as a blob and compiled
// as it streams from it, without a copy of its bytes in the worker.
(function () {
  "use strict";
  const url = new URLSearchParams(location.search).get("module");
  const request = new XMLHttpRequest();
  request.open("GET", url);
  request.responseType = "blob";
  request.onload = () => {
    const file = new Response(request.response, { headers: { "Content-Type": "application/wasm" } });
    WebAssembly.compileStreaming(file).then(
      (module) => postMessage(module),
      (error) => postMessage(String(error)));
  };
  request.onerror = () => postMessage("cannot read " + url);
  request.send();
})();
