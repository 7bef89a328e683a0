(function () {
  "use strict";
  const parameters = new URLSearchParams(location.search);
  const movieUrl = new URL(parameters.get("movie") || "", location.href);
  const settings = { loop: true, menu: true, background: null };
  // A movie a page embeds has no player to drive it: it starts at once, with
  // the element's loop and play parameters.
  const embedded = parameters.get("embedded") === "1";
  const paused = embedded && parameters.get("play") === "false";
  if (embedded) settings.loop = parameters.get("loop") !== "false";
  let player = null;
  let bytes = null;      // the movie file as fetched
  let started = false;

  // The state shows on the page too, as data-swf on <html>: "playing" once
  // the player has the movie, "failed" when it cannot play it.
  function cannotPlay() {
    document.documentElement.dataset.swf = "failed";
    if (typeof window.veloraReadyState === "function") window.veloraReadyState(3);
  }

  // The movie's own file, fetched once: a restart plays it again from memory.
  const fetched = movieUrl.protocol === location.protocol && movieUrl.host === location.host
    ? fetch(movieUrl.href).then((reply) => {
        if (!reply.ok) throw new Error("movie not found");
        return reply.arrayBuffer();
      })
    : Promise.reject(new Error("a movie beside the player only"));

  // An SWF body: the bytes after the 8-byte header, uncompressed.
  async function body(file) {
    const signature = String.fromCharCode(file[0], file[1], file[2]);
    if (signature === "FWS") return file.subarray(8);
    if (signature !== "CWS") return null;
    const stream = new Blob([file.subarray(8)]).stream().pipeThrough(new DecompressionStream("deflate"));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // Flash's "loop off": the main timeline stops on its last frame. The
  // player has no such setting, so the movie is given a stop action in its
  // last frame. Returns null where that cannot be done (LZMA-compressed
  // movies); the movie then loops.
  async function withoutLoop(file) {
    const tags = await body(file);
    if (!tags) return null;
    const rectBits = 5 + 4 * (tags[0] >> 3);
    let at = Math.ceil(rectBits / 8) + 4;  // the stage rectangle, frame rate, frame count
    let lastShowFrame = -1;
    while (at + 2 <= tags.length) {
      const head = tags[at] | (tags[at + 1] << 8);
      const code = head >> 6;
      let length = head & 0x3f;
      let size = 2;
      if (length === 0x3f) {
        if (at + 6 > tags.length) return null;
        length = (tags[at + 2] | (tags[at + 3] << 8) | (tags[at + 4] << 16) | (tags[at + 5] << 24)) >>> 0;
        size = 6;
      }
      if (code === 0) break;
      if (code === 1) lastShowFrame = at;
      at += size + length;
    }
    if (lastShowFrame < 0) return null;
    const stop = Uint8Array.of((12 << 6 | 2) & 0xff, (12 << 6 | 2) >> 8, 0x07, 0x00);  // DoAction: Stop, end
    const out = new Uint8Array(8 + tags.length + stop.length);
    out.set(file.subarray(0, 8));
    out.set([0x46, 0x57, 0x53], 0);  // "FWS": written out uncompressed
    new DataView(out.buffer).setUint32(4, out.length, true);
    out.set(tags.subarray(0, lastShowFrame), 8);
    out.set(stop, 8 + lastShowFrame);
    out.set(tags.subarray(lastShowFrame), 8 + lastShowFrame + stop.length);
    return out;
  }

  async function begin() {
    try {
      delete document.documentElement.dataset.swf;
      if (!bytes) bytes = new Uint8Array(await fetched);
      const data = (!settings.loop && (await withoutLoop(bytes))) || bytes;
      if (!player) {
        player = window.RufflePlayer.newest().createPlayer();
        document.body.appendChild(player);
        player.ruffle().addFSCommandHandler((command, args) => {
          if (typeof window.fscommand === "function") window.fscommand(command, args);
        });
        player.addEventListener("loadedmetadata", () => {
          document.documentElement.dataset.swf = "playing";
        });
      }
      const base = movieUrl.href.slice(0, movieUrl.href.lastIndexOf("/") + 1);
      await player.ruffle().load({
        data: data,
        swfFileName: movieUrl.pathname.slice(movieUrl.pathname.lastIndexOf("/") + 1),
        base: base,
        backgroundColor: settings.background,
        contextMenu: settings.menu ? "on" : "off",
        menu: settings.menu,
      });
      if (paused) player.ruffle().suspend();
    } catch (error) {
      cannotPlay();
    }
  }

  window.movie = {
    start() {
      if (started) return;
      started = true;
      begin();
    },
    loop(on) { settings.loop = !!on; },
    menu(on) { settings.menu = !!on; },
    background(colour) { settings.background = colour; },
    // The player's "play" only wakes a suspended movie.
    play() { if (player) player.ruffle().resume(); },
    // The player cannot go to a frame; frame 0 is the movie's start, so the
    // movie is played again from its file.
    gotoFrame(frame) { if (started && Number(frame) === 0) begin(); },
  };
  if (embedded) window.addEventListener("load", () => window.movie.start());
})();
