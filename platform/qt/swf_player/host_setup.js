// Before the player loads: its settings for every movie, and fetch() for
// the movie scheme.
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

// The page engine's fetch() knows only web schemes; the player and the
// movie lie under the movie scheme, which XMLHttpRequest reads. Only this
// page's own origin is read that way.
(function () {
  const webFetch = window.fetch.bind(window);
  window.fetch = function (input, init) {
    const url = new URL(input instanceof Request ? input.url : String(input), location.href);
    if (url.protocol !== location.protocol || url.host !== location.host) return webFetch(input, init);
    return new Promise((resolve, reject) => {
      const request = new XMLHttpRequest();
      request.open("GET", url.href);
      request.responseType = "arraybuffer";
      request.onload = () => {
        const response = new Response(request.response, {
          status: 200,
          headers: { "Content-Type": request.getResponseHeader("Content-Type") || "" },
        });
        // The player reads where a reply came from.
        Object.defineProperty(response, "url", { value: url.href });
        resolve(response);
      };
      request.onerror = () => reject(new TypeError("Failed to fetch " + url.href));
      request.send();
    });
  };
})();
