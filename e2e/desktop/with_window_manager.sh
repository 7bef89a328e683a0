#!/usr/bin/env bash
# Runs COMMAND on a virtual screen of its own (Xvfb at SIZE, WIDTHxHEIGHT)
# under a real window manager (openbox or xfwm4), with Qt on that X server.
# The window manager's name is passed on in VELORA_TEST_WM once it manages
# the screen; when Xvfb or the window manager is missing or does not come up,
# the command runs without it and the tests report themselves skipped.
# usage: with_window_manager.sh WM SIZE COMMAND [ARGS...]
set -uo pipefail
wm=${1:?usage: with_window_manager.sh WM SIZE COMMAND...}
size=${2:?usage: with_window_manager.sh WM SIZE COMMAND...}
shift 2
dir=$(mktemp -d /tmp/velora-wm-XXXXXX)
xvfb="" manager=""
stop() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap stop EXIT

managed() {  # the window manager has announced itself on the root window
  DISPLAY=":$1" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

if command -v Xvfb >/dev/null && command -v "$wm" >/dev/null && command -v xprop >/dev/null; then
  exec 3>"$dir/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -auth /dev/null 2>"$dir/xvfb.log" &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
  display=$(head -1 "$dir/display")
  if [ -n "$display" ]; then
    case "$wm" in
      openbox) HOME="$dir" DISPLAY=":$display" openbox --sm-disable 2>"$dir/wm.log" & ;;
      xfwm4) HOME="$dir" DISPLAY=":$display" xfwm4 --compositor=off --sm-client-disable 2>"$dir/wm.log" & ;;
      *) HOME="$dir" DISPLAY=":$display" "$wm" 2>"$dir/wm.log" & ;;
    esac
    manager=$!
    for _ in $(seq 100); do managed "$display" && break; sleep 0.1; done
    if managed "$display"; then
      export DISPLAY=":$display" QT_QPA_PLATFORM=xcb VELORA_TEST_WM="$wm"
    fi
  fi
fi
"$@"
