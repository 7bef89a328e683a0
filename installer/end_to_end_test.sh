#!/usr/bin/env bash
# The installation medium end to end, on a real X server (Xvfb) with the real
# programs, in a throw-away home folder:
#   velora-tool medium build, the medium mapped as drive D:;
#   autorun -> Setup -> Install (its timers run) -> Run -> Velora;
#   Velora from the install folder reads its content from the medium (the
#   lesson index, removed from the install folder, comes back from D:);
#   quitting ends Velora and its loading indicator VuRi;
#   autorun again starts the installed courseware, not the installer.
# usage: end_to_end_test.sh BUILD   (needs `make course` first; exits 77 to
# say "skipped" when a program, the course, Xvfb or xdotool is missing)
set -euo pipefail

build=$(cd "${1:?usage: end_to_end_test.sh BUILD}" && pwd)
skip() { echo "SKIPPED: $*"; exit 77; }
fail() {
  echo "FAILED: $*"
  echo "running: $(our_processes | tr '\n' ';')"
  exit 1
}
command -v Xvfb >/dev/null || skip "Xvfb is not installed"
command -v xdotool >/dev/null || skip "xdotool is not installed"
[ -x "$build/bin/velora-tool" ] || skip "velora-tool is not built"
[ -d "$build/course/program" ] && [ -d "$build/course/content" ] || skip "no course: run make course"
command -v desktop-file-validate >/dev/null || skip "desktop-file-validate is not installed"

# The programs run on the X server below, whatever the caller's Qt platform.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
work=$(mktemp -d /tmp/velora-e2e-XXXXXX)
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME/Desktop" "$XDG_CONFIG_HOME/velora"
install="$XDG_DATA_HOME/velora/drive_c/Pelmaro"
medium="$work/medium"
xvfb=""

# The processes started from this run's folders (programs run detached), as
# "PID EXECUTABLE" lines; one find, so it stays quick on a loaded machine.
our_processes() {
  find /proc -mindepth 2 -maxdepth 2 -name exe -lname "$work/*" -printf '%h %l\n' 2>/dev/null |
    sed 's|^/proc/||'
}
running() { [[ "$(our_processes)" == *" $1"* ]]; }
not_running() { ! running "$1"; }
# Ends what the run started and removes its folders; the run's own outcome
# stands (a program still ending may write into them meanwhile: it is waited
# for, then the removal is tried again).
cleanup() {
  local pid
  for pid in $(our_processes | awk '{ print $1 }'); do kill "$pid" 2>/dev/null || true; done
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  for _ in $(seq 50); do [ -z "$(our_processes)" ] && break; sleep 0.2; done
  rm -rf "$work" 2>/dev/null || { sleep 1; rm -rf "$work"; } || true
}
trap cleanup EXIT

# shellcheck source=../testing/poll.sh
source "$(dirname "${BASH_SOURCE[0]}")/../testing/poll.sh"
# wait_for SECONDS DESCRIPTION COMMAND...: polls until the command succeeds.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  poll "$seconds" "$@" || fail "$what (waited ${seconds} s)"
}
flag() { grep -i "^$1=" "$XDG_CONFIG_HOME/velora/settings.ini" 2>/dev/null | cut -d= -f2 | tr -d '\r'; }
flag_is() { [ "$(flag "$1")" = "$2" ]; }
ini_value() { grep -i "^$2=" "$1" | head -1 | cut -d= -f2- | tr -d '\r'; }
# click [WINDOW] X Y: a left click at window pixels, or at screen pixels.
click() {
  if [ $# -eq 3 ]; then xdotool mousemove --window "$1" "$2" "$3" click 1; else xdotool mousemove "$1" "$2" click 1; fi
}
# stage_click X Y: a left click at design pixels of Velora's 800 x 600 stage,
# shown at 1.28 on this 1024 x 768 screen (from 0,0: it fills the screen).
stage_click() { click $(($1 * 128 / 100)) $(($2 * 128 / 100)); }

echo "medium: build and map as D:"
"$build/bin/velora-tool" medium build "$medium" --build "$build" >/dev/null
# Only the shipped course and the medium's own files: nothing a run left.
shipped=$( (cd "$build/course/program" && find . -type f; cd "$build/course/content" && find . -type f) | sort -u)
extra=$(cd "$medium" && find . -type f | sort | comm -13 <(echo "$shipped") - |
  grep -vxE '\./(Velora\.ex|Vuri\.ex|Setup\.exe|autorun\.exe|velora-display-guard|setup\.ba|Velora\.lnk|autorun\.inf|Data/Register/programs\.lst)' || true)
[ -z "$extra" ] || fail "the medium holds files the course does not ship: $extra"
echo "D=$medium" > "$XDG_CONFIG_HOME/velora/drives"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
wait_for 10 "Xvfb did not start" test -s "$work/display"
exec 3>&-
export DISPLAY=":$(head -1 "$work/display")"

echo "autorun: starts Setup from the medium"
"$medium/autorun.exe"
setup_window=$(timeout 60 xdotool search --sync --name "^Vek Installation Wizard\$" | head -1)
[ -n "$setup_window" ] || fail "no Setup window"
running "$medium/Setup.exe" || fail "Setup does not run from the medium"

echo "Setup: Install, then its two timer phases"
# Command1 "Install" lies at 148,114 (72 x 24 pixels), Command2 at 226,114.
# A click that comes before the window takes input is lost: clicked again
# until the copy has begun (the button is disabled from then on).
for _ in $(seq 10); do
  click "$setup_window" 184 126
  poll 5 test -d "$install" && break
done
wait_for 120 "no shortcut in the applications folder" \
  test -f "$XDG_DATA_HOME/applications/Vantorel/Velora.desktop"
[ "$(ini_value "$install/Data/Vek.ini" URLPath)" = 'D:\' ] || fail "URLPath is not D:\\"
for file in Velora.exe Vuri.exe setup.bat Velora.lnk Data/Fonts/a01.ttf Data/L1 Data/Ruffle/host.html \
    Data/Ruffle/ruffle.js M1 Write/BGF Exc Images Exp; do
  [ -e "$install/$file" ] || fail "not installed: $file"
done
for file in Velora.ex Setup.exe autorun.exe autorun.inf Sounds; do
  [ ! -e "$install/$file" ] || fail "installed but should not be: $file"
done
[ -x "$install/Velora.exe" ] && [ -x "$install/Vuri.exe" ] || fail "the registration batch did not run"
desktop_entry="$HOME/Desktop/Velora.desktop"
[ -f "$desktop_entry" ] || fail "no desktop shortcut"
[ -x "$desktop_entry" ] || fail "the desktop shortcut is not executable"
desktop-file-validate "$desktop_entry" || fail "the desktop shortcut does not validate"
[ "$(ini_value "$desktop_entry" Icon)" = "$install/Data/icon.png" ] && [ -f "$install/Data/icon.png" ] ||
  fail "the desktop shortcut does not name the installed icon"
[ "$(ini_value "$desktop_entry" Exec)" = "\"$install/Velora.exe\"" ] ||
  fail "the desktop shortcut does not start the installed program"
[ -f "$XDG_DATA_HOME/fonts/a01.ttf" ] || fail "display font a01 not in the user's font folder"
wait_for 30 "fontconfig does not list a01" sh -c 'fc-list : family | grep -qx a01'

echo "Setup: Run starts the installed courseware"
# The second phase enables the exit button as "Run" 2 s after the shortcuts.
sleep 2
for _ in $(seq 10); do
  click "$setup_window" 262 126
  poll 10 not_running "$medium/Setup.exe" && break
done
wait_for 60 "Velora does not run from the install folder" running "$install/Velora.exe"
wait_for 60 "VuRi does not run from the install folder" running "$install/Vuri.exe"
wait_for 30 "Velora wrote no loading flags" flag_is Nothing False

echo "Velora: the lesson index comes from the medium"
rm "$install/M1/Engindex.s"
# The title screen's command movie Flash1 lies at 232,240 of the stage
# (336 x 240 pixels), the course's Lessons button at 120,160 in it. Clicked
# until the movie has loaded and the index page is being fetched.
for _ in $(seq 12); do
  stage_click 352 400
  poll 10 test -f "$install/M1/Engindex.s" && break
done
[ -f "$install/M1/Engindex.s" ] || fail "the index page was not fetched from D:"
cmp -s "$install/M1/Engindex.s" "$medium/m1/Engindex.s" || fail "index page differs from the medium's"
wait_for 30 "the index page did not finish loading" flag_is Visible False

echo "Velora: quit from the index ends Velora and VuRi"
# The index window has its quit label Command2 at 16,552 of the stage (160 x 32).
stage_click 96 568
wait_for 60 "Velora did not end" not_running "$install/Velora.exe"
flag_is Nothing True || fail "Nothing is not True after the end"
wait_for 30 "VuRi did not end" not_running "$install/Vuri.exe"

echo "autorun again: starts the installed courseware"
"$medium/autorun.exe"
wait_for 60 "autorun did not start Velora" running "$install/Velora.exe"
not_running "$medium/Setup.exe" || fail "autorun started Setup again"

echo "1 passed, 0 failed"
