#!/usr/bin/env bash
# The package's life in the throwaway Debian root (run there by deb-test.sh).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
fail() { echo "deb-test: FAILED: $*" >&2; exit 1; }
step() { echo "deb-test: $*"; }

step "apt installs the package and what it depends on"
apt-get update -qq
apt-get install -y -qq --no-install-recommends /tmp/velora.deb >/tmp/apt.log 2>&1 ||
  { tail -20 /tmp/apt.log >&2; fail "apt could not install the package"; }
useradd -m learner

home=/home/learner
copy=$home/.local/share/velora/drive_c/Pelmaro
settings=$home/.config/velora/settings.ini
as_learner() {
  # The web engine's sandbox needs namespaces this root does not give a user.
  su learner -s /bin/bash -c "cd; export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
    XDG_RUNTIME_DIR=/tmp/runtime-learner; $1"
}
value() { sed -n "s/^$2=//p" "$1" | tr -d '\r' | head -1; }

# velora up to its title screen (the loading flag "Nothing" turns False when
# the title screen has loaded), then ended as a desktop ends it.
start_to_title() {
  rm -f "$settings"
  as_learner "velora >>/tmp/velora-run.log 2>&1 &"
  for _ in $(seq 180); do
    [ -f "$settings" ] && [ "$(value "$settings" Nothing)" = False ] && pgrep -x Velora.exe >/dev/null &&
      break
    sleep 0.5
  done
  [ "$(value "$settings" Nothing)" = False ] || { tail -20 /tmp/velora-run.log >&2; fail "no title screen"; }
  pkill -TERM -x Velora.exe
  for _ in $(seq 60); do pgrep -x Velora.exe >/dev/null || break; sleep 0.5; done
  ! pgrep -x Velora.exe >/dev/null || fail "Velora did not end on SIGTERM"
  [ "$(value "$settings" Nothing)" = True ] || fail "Velora ended without its last step"
}

step "the first start installs the learner's copy and shows the title screen"
start_to_title
[ -x "$copy/Velora.exe" ] || fail "no copy at $copy"
entry=$home/.local/share/applications/Vantorel/Velora.desktop
[ "$(value "$entry" Exec | tr -d '"')" = /usr/bin/velora ] || fail "the menu entry starts $(value "$entry" Exec)"
[ "$(value "$entry" StartupWMClass)" = Velora ] || fail "the menu entry has no StartupWMClass"
[ "$(value "$entry" Icon)" = velora ] || fail "the menu entry's icon is $(value "$entry" Icon)"

step "a newer package brings the copy up to date and keeps the learner's settings"
sed -i 's/^Lang=.*/Lang=8/' "$copy/Data/Vek.ini"  # French, as the title screen writes it
echo 0.0 >"$home/.local/share/velora/installed-version"
rm "$copy/Velora.exe"
start_to_title
[ -x "$copy/Velora.exe" ] || fail "the update did not install the program again"
[ "$(value "$copy/Data/Vek.ini" Lang)" = 8 ] || fail "the update lost the learner's language"
[ "$(value "$copy/Data/Vek.ini" URLPath)" = 'Z:\usr\lib\velora\medium\' ] ||
  fail "the content root is $(value "$copy/Data/Vek.ini" URLPath)"
[ "$(cat "$home/.local/share/velora/installed-version")" != 0.0 ] || fail "the copy's version stayed"

step "velora --uninstall removes the learner's copy, fonts, entries and settings"
as_learner "velora --uninstall --yes" >/tmp/uninstall.log || fail "velora --uninstall failed"
left=$(find $home -iname '*velora*' -o -iname 'a0[1-5].ttf' -o -iname 'vantorel*' -o -iname 'pelmaro')
[ -z "$left" ] || fail "left in the learner's home: $left"

step "apt purges the package: nothing of Velora is left"
apt-get purge -y -qq velora >/tmp/purge.log 2>&1 || fail "apt could not remove the package"
left=$(find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp \) -prune -o \
  -iname '*velora*' -print)
[ -z "$left" ] || fail "left after the purge: $left"
