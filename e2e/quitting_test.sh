#!/usr/bin/env bash
# Quitting end to end, under a real window manager (openbox): the window
# manager's close request and Alt+F4 on the title screen, and SIGTERM and
# SIGINT, each end Velora through its own close path: it exits by itself with
# status 0 and leaves the loading flag "Nothing" at "True".
# usage: with_window_manager.sh openbox SIZE quitting_test.sh BUILD COURSE
# (COURSE holds local/, the program folder; exits 77 to say "skipped" when no
# window manager manages the screen, or xdotool or wmctrl is missing)
set -euo pipefail

build=$(cd "${1:?usage: quitting_test.sh BUILD COURSE}" && pwd)
course=$(cd "${2:?usage: quitting_test.sh BUILD COURSE}" && pwd)
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }
[ -n "${VELORA_TEST_WM:-}" ] || skip "no window manager manages the screen"
for program in xdotool wmctrl; do
  command -v "$program" >/dev/null || skip "$program is not installed"
done
[ -d "$course/local/Data" ] || skip "no demo course in $course"

unset WAYLAND_DISPLAY
work=$(mktemp -d /tmp/velora-quit-XXXXXX)
velora=""
cleanup() {
  [ -z "$velora" ] || kill "$velora" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../testing/poll.sh
source "$(dirname "${BASH_SOURCE[0]}")/../testing/poll.sh"
alive() { kill -0 "$velora" 2>/dev/null; }
ended() { ! alive; }
flag() { grep -i "^$1=" "$XDG_CONFIG_HOME/velora/settings.ini" 2>/dev/null | cut -d= -f2 | tr -d '\r'; }
title_window() { xdotool search --onlyvisible --pid "$velora" 2>/dev/null | head -1 || true; }
title_shown() { [ -n "$(title_window)" ]; }
title_found() { window=$(title_window); [ -n "$window" ]; }
focused_on() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
movie_loaded() { [ "$(flag Nothing)" = False ]; }

# quit_by NAME ACTION: starts Velora on a fresh program folder and home,
# waits for its title screen, runs ACTION (WINDOW in $window) and checks the
# ending.
quit_by() {
  local name=$1 action=$2 home="$work/$1" status=0
  mkdir -p "$home"
  cp -r "$course/local" "$home/program"
  cp "$build/bin/Velora" "$build/bin/velora-display-guard" "$home/program/"
  export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
  "$home/program/Velora" >"$home/velora.log" 2>&1 &
  velora=$!
  poll 60 title_shown || fail "$name: no title screen"
  poll 30 movie_loaded || fail "$name: Velora wrote no loading flags"
  # The window manager may still be mapping it: asked until it answers.
  poll 10 title_found || fail "$name: the title screen went away"
  eval "$action"
  if ! poll 30 ended; then
    echo "$name: still running; focus $(xdotool getwindowfocus 2>/dev/null || true)," \
      "window $window; managed windows:"
    wmctrl -lp || true
    tail -20 "$home/velora.log"
    fail "$name: Velora did not end"
  fi
  wait "$velora" || status=$?
  velora=""
  [ "$status" -eq 0 ] || fail "$name: Velora ended with status $status"
  [ "$(flag Nothing)" = True ] || fail "$name: Nothing is '$(flag Nothing)', not True"
  echo "ok: $name"
}

quit_by close-request 'wmctrl -i -c "$window"'
# Alt+F4 is the window manager's binding: it closes the window with the input
# focus, so the keys are pressed once the focus is there. A key press the
# server drops under load is pressed again once; the close itself is checked
# without a second chance above.
alt_f4() {
  xdotool windowactivate --sync "$1"
  poll 10 focused_on "$1" || fail "alt-f4: the title screen never got the focus"
  xdotool key alt+F4
  poll 10 ended && return
  echo "alt-f4: no close after 10 s, pressed again"
  xdotool windowactivate --sync "$1" key alt+F4
}
quit_by alt-f4 'alt_f4 "$window"'
quit_by sigterm 'kill -TERM "$velora"'
quit_by sigint 'kill -INT "$velora"'
echo "4 passed, 0 failed"
