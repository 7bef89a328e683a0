// Movie runtime shared by every movie. Buttons and hotspots carry the command
// they send in data-command; the player provides the global fscommand.
(function () {
  var FRAME_MS = 1000 / 12;

  function send(command, args) {
    if (typeof window.fscommand === "function") window.fscommand(command, args || "");
  }

  document.addEventListener("click", function (event) {
    var target = event.target.closest ? event.target.closest("[data-command]") : null;
    if (!target) return;
    event.preventDefault();
    send(target.getAttribute("data-command"), target.getAttribute("data-args") || "");
  });

  function animations() {
    return document.getAnimations ? document.getAnimations() : [];
  }

  window.movie = {
    play: function () {
      document.documentElement.classList.remove("stopped");
      animations().forEach(function (a) { a.play(); });
    },
    stop: function () {
      animations().forEach(function (a) { a.pause(); });
      document.documentElement.classList.add("stopped");
    },
    // Animations that loop with the movie take var(--iterations) as their
    // count; one-shot intros and idle motions keep their own.
    loop: function (on) {
      document.documentElement.style.setProperty("--iterations", on ? "infinite" : "1");
    },
    gotoFrame: function (frame) {
      var t = Math.max(0, Number(frame) || 0) * FRAME_MS;
      animations().forEach(function (a) { a.currentTime = t; });
    },
    send: send
  };
})();
