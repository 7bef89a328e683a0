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
xvfb="" manager="" bus=""
stop() {
  # The window manager ends with its server, if not before.
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  [ -n "$manager" ] && wait "$manager" 2>/dev/null
  [ -n "$bus" ] && kill "$bus" 2>/dev/null
  rm -rf "$dir"
}
trap stop EXIT

managed() {  # the window manager has announced itself on the root window
  DISPLAY=":$1" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

if command -v Xvfb >/dev/null && command -v "$wm" >/dev/null && command -v xprop >/dev/null; then
  exec 3>"$dir/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -auth /dev/null </dev/null >"$dir/xvfb.log" 2>&1 &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
  display=$(head -1 "$dir/display")
  if [ -n "$display" ]; then
    case "$wm" in
      openbox) HOME="$dir" DISPLAY=":$display" openbox --sm-disable </dev/null >"$dir/wm.log" 2>&1 & ;;
      # xfwm4 reads its settings through xfconf, which needs a session bus:
      # one of its own, ended with the run.
      xfwm4)
        if address=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$dir/bus.pid" \
                       2>"$dir/bus.log" </dev/null); then
          bus=$(cat "$dir/bus.pid")
          HOME="$dir" DISPLAY=":$display" DBUS_SESSION_BUS_ADDRESS="$address" NO_AT_BRIDGE=1 \
            xfwm4 --compositor=off --sm-client-disable </dev/null >"$dir/wm.log" 2>&1 &
        fi ;;
      *) HOME="$dir" DISPLAY=":$display" "$wm" </dev/null >"$dir/wm.log" 2>&1 & ;;
    esac
    manager=$!
    for _ in $(seq 100); do managed "$display" && break; sleep 0.1; done
    if managed "$display"; then
      export DISPLAY=":$display" QT_QPA_PLATFORM=xcb VELORA_TEST_WM="$wm"
    fi
  fi
fi
"$@"
