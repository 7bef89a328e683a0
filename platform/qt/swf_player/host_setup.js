// Before the player loads: its settings for every movie, fetch() for the
// movie scheme, and the player's WebAssembly compiled while the page loads.
// What every movie gets from the player: no outside pages, no windows, no
// full screen, no polyfilling of the page, nothing shown but the movie.
window.RufflePlayer = {
  config: {
    polyfills: false,
    autoplay: "on",
    unmuteOverlay: "hidden",
    splashScreen: false,
    // Vector movies of this size draw fastest on a canvas, and it is the
    // one renderer every page engine has (no GPU needed).
    preferredRenderer: "canvas",
    letterbox: "off",
    // The player delivers fscommand() only to pages it gives script access;
    // the page's policy (host.html) leaves ExternalInterface nothing to run.
    allowScriptAccess: true,
    openUrlMode: "deny",
    allowFullscreen: false,
    showSwfDownload: false,
    favorFlash: false,
    compatibilityRules: false,
    upgradeToHttps: false,
    socketProxy: [],
    warnOnUnsupportedContent: false,
    logLevel: "error",
  },
};

(function () {
  "use strict";
  // The page engine's fetch() knows only web schemes; the player and the
  // movie lie under the movie scheme, which XMLHttpRequest reads. Only this
  // page's own origin is read that way.
  function read(url) {
    return new Promise((resolve, reject) => {
      const request = new XMLHttpRequest();
      request.open("GET", url);
      request.responseType = "arraybuffer";
      request.onload = () => {
        const response = new Response(request.response, {
          status: 200,
          headers: { "Content-Type": request.getResponseHeader("Content-Type") || "" },
        });
        // The player reads where a reply came from.
        Object.defineProperty(response, "url", { value: url });
        resolve(response);
      };
      request.onerror = () => reject(new TypeError("Failed to fetch " + url));
      request.send();
    });
  }

  // Most of the player's start is compiling its WebAssembly, which it reads
  // only once it is asked to play, after its scripts have loaded. The build
  // host.html names (the one for engines with the WebAssembly features it
  // uses) is read and compiled at once instead, by a worker (host_compile.js)
  // whose thread does not wait on the page's scripts. When the player asks
  // for that file it gets a reply of no body marked as compiled, and
  // instantiating that reply instantiates the worker's module. Without the
  // worker or the file, or where the compile fails, the player reads its
  // build itself (an engine without those features gets the other build).
  const compiledMark = "X-Velora-Compiled";
  const moduleName = document.currentScript && document.currentScript.dataset.module;
  const moduleUrl = moduleName ? new URL(moduleName, location.href).href : null;
  const compiled = moduleUrl ? compileInWorker(moduleUrl) : Promise.reject(new Error("no build named"));
  compiled.catch(() => {});

  function compileInWorker(url) {
    return new Promise((resolve, reject) => {
      const worker = new Worker("host_compile.js?module=" + encodeURIComponent(url));
      worker.onmessage = (event) => {
        worker.terminate();
        if (event.data instanceof WebAssembly.Module) resolve(event.data);
        else reject(new Error(String(event.data)));
      };
      worker.onerror = () => {
        worker.terminate();
        reject(new Error("no compile worker"));
      };
    });
  }

  // The page's first use of the engine's audio output waits tens of
  // milliseconds for it, and the player's AudioContext would wait on the
  // page's thread. A silent sound of 10 ms (8-bit PCM WAV) played once the
  // page has loaded wakes the output off that thread while the worker
  // compiles (played sooner, it would hold the page's load event up).
  const silence =
    "data:audio/wav;base64,UklGRnQAAABXQVZFZm10IBAAAAABAAEAQB8AAEAfAAABAAgAZGF0YVAAAACAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgA==";
  window.addEventListener("load", () => {
    new Audio(silence).play().catch(() => {});
  });

  const webFetch = window.fetch.bind(window);
  window.fetch = function (input, init) {
    const url = new URL(input instanceof Request ? input.url : String(input), location.href);
    if (url.protocol !== location.protocol || url.host !== location.host) return webFetch(input, init);
    if (url.href !== moduleUrl) return read(url.href);
    return compiled.then(
      () => new Response(null, { headers: { "Content-Type": "application/wasm", [compiledMark]: "1" } }),
      () => read(url.href));
  };

  // Where the player's module came from shows on the page as
  // data-player-module on <html>: "compiled" ahead, or "read" by the player.
  const instantiateStreaming = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = async function (source, imports) {
    const reply = await source;
    const ahead = !!reply.headers.get(compiledMark);
    document.documentElement.dataset.playerModule = ahead ? "compiled" : "read";
    if (!ahead) return instantiateStreaming.call(WebAssembly, reply, imports);
    const module = await compiled;
    return { module: module, instance: await WebAssembly.instantiate(module, imports) };
  };
})();
