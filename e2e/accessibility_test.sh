#!/usr/bin/env bash
# Velora through the accessibility bus and the keyboard, as a screen reader's
# user meets it: AT-SPI under a window manager on Xvfb (accessibility_check.py
# walks it).
# usage: with_window_manager.sh openbox SIZE accessibility_test.sh BUILD COURSE
# (COURSE holds local/, the program folder; exits 77 to say "skipped" when no
# window manager manages the screen or the AT-SPI bus or pyatspi is missing)
set -euo pipefail
build=$(cd "${1:?usage: accessibility_test.sh BUILD COURSE}" && pwd)
course=$(cd "${2:?usage: accessibility_test.sh BUILD COURSE}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIPPED: $*"; exit 77; }
[ -n "${VELORA_TEST_WM:-}" ] || skip "no window manager manages the screen"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || skip "at-spi2-core is not installed"
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || skip "python3-pyatspi is not installed"
[ -d "$course/local/Data" ] || skip "no demo course in $course"

unset WAYLAND_DISPLAY
work=$(mktemp -d /tmp/velora-a11y-XXXXXX)
bus="" bridge="" velora=""
cleanup() {
  for pid in $velora $bridge $bus; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A session bus and an accessibility bus of the test's own.
address=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$work/bus.pid" </dev/null)
bus=$(cat "$work/bus.pid")
export DBUS_SESSION_BUS_ADDRESS=$address
"$launcher" --launch-immediately </dev/null >"$work/launcher.log" 2>&1 &
bridge=$!

cp -r "$course/local" "$work/program"
cp "$build/bin/Velora" "$build/bin/velora-display-guard" "$work/program/"
export HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_DATA_HOME="$work/.local/share"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/program/Velora" >"$work/velora.log" 2>&1 &
velora=$!
if ! timeout 240 /usr/bin/python3 "$here/accessibility_check.py" "$velora"; then
  tail -20 "$work/velora.log"
  exit 1
fi
