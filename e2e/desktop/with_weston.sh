#!/usr/bin/env bash
# Runs COMMAND in a Wayland session of its own: Weston's headless backend at
# SIZE (WIDTHxHEIGHT, drawn by pixman so that weston-screenshooter can take
# the screen) with Xwayland. The command sees WAYLAND_DISPLAY and the
# Xwayland DISPLAY, Qt on the xcb platform (what Velora chooses there), and
# VELORA_TEST_WM=weston; when Weston or Xwayland cannot be had, the command
# runs without them and the tests report themselves skipped.
# usage: with_weston.sh SIZE COMMAND [ARGS...]
set -uo pipefail
size=${1:?usage: with_weston.sh SIZE COMMAND...}
shift
dir=$(mktemp -d /tmp/velora-weston-XXXXXX)
chmod 700 "$dir"
compositor=""
stop() {
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null
  rm -rf "$dir"
}
trap stop EXIT

if command -v weston >/dev/null && command -v Xwayland >/dev/null; then
  socket="velora-$$"
  XDG_RUNTIME_DIR="$dir" weston --backend=headless-backend.so --use-pixman --xwayland --debug \
    --socket="$socket" --width="${size%x*}" --height="${size#*x}" --idle-time=0 \
    --log="$dir/weston.log" </dev/null >/dev/null 2>&1 &
  compositor=$!
  display=""
  for _ in $(seq 100); do
    display=$(grep -o "xserver listening on display :[0-9]*" "$dir/weston.log" 2>/dev/null | grep -o "[0-9]*$")
    [ -n "$display" ] && [ -S "$dir/$socket" ] && break
    sleep 0.1
  done
  if [ -n "$display" ]; then
    export XDG_RUNTIME_DIR="$dir" WAYLAND_DISPLAY="$socket" DISPLAY=":$display" \
      QT_QPA_PLATFORM=xcb VELORA_TEST_WM=weston
  fi
fi
"$@"
