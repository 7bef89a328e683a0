#!/usr/bin/env bash
# Setup interrupted and on a full disk, with the real file layer and the demo
# course's medium, in a throw-away home folder (velora-tool medium-install runs
# Setup's installation without a window):
#   kill  - a reinstall killed (SIGKILL) at random moments, again and again:
#           every file of the installation stays whole after each kill; the
#           next run removes what the killed ones left and completes.
#   full  - drive C: on a small tmpfs (in a mount namespace of its own): a first
#           install stops and says so, making no shortcut; a reinstall onto a
#           full disk loses no installed file; with room again it completes.
# usage: interruption_test.sh BUILD kill|full   (needs `make course` first;
# exits 77 to say "skipped" when the course or, for full, a mount namespace
# is missing)
set -euo pipefail

build=$(cd "${1:?usage: interruption_test.sh BUILD kill|full}" && pwd)
mode=${2:?usage: interruption_test.sh BUILD kill|full}
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }
[ -x "$build/bin/velora-tool" ] || skip "velora-tool is not built"
[ -d "$build/course/program" ] && [ -d "$build/course/content" ] || skip "no course: run make course"

work=${INTERRUPTION_WORK:-}
if [ -z "$work" ]; then
  work=$(mktemp -d /tmp/velora-setup-XXXXXX)
  trap 'rm -rf "$work"' EXIT
fi
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
drive_c="$XDG_DATA_HOME/velora/drive_c"
install="$drive_c/Pelmaro"
medium="$work/medium"
tool="$build/bin/velora-tool"

# install: one run of Setup's installation; its status and progress lines go
# to $work/said.
install() { "$tool" medium-install "$medium" >"$work/said" 2>&1; }
said() { tr '\n' ' ' <"$work/said"; }

# The installed files and their checksums, as a complete installation has them.
checksums() { (cd "$install" && find . -type f ! -name '.~*' -print0 | sort -z | xargs -0 sha1sum); }
# Every file of the reference is there and whole: as the reference has it, or
# (the settings file, before the content root is written again) as the medium has it.
all_whole() {
  local reference=$work/reference settings=./Data/Vek.ini
  local broken
  broken=$(cd "$install" && grep -v "  $settings\$" "$reference" | sha1sum -c --quiet 2>&1 || true)
  [ -z "$broken" ] || { echo "$broken" | head -5; return 1; }
  grep -q "  $settings\$" "$reference" || return 0
  (cd "$install" && grep "  $settings\$" "$reference" | sha1sum -c --status) ||
    cmp -s "$install/$settings" "$medium/Data/Vek.ini" || { echo "not whole: $settings"; return 1; }
}
temporaries() { find "$install" "$XDG_DATA_HOME/fonts" -name '.~*' 2>/dev/null | wc -l; }

prepare() {
  mkdir -p "$HOME/Desktop" "$XDG_CONFIG_HOME/velora" "$drive_c"
  "$tool" medium build "$medium" --build "$build" >/dev/null
  echo "D=$medium" >"$XDG_CONFIG_HOME/velora/drives"
}

kill_loop() {
  prepare
  echo "first install"
  install || fail "the first install did not complete: $(said)"
  checksums >"$work/reference"
  local files started took
  files=$(wc -l <"$work/reference")
  started=$(date +%s%N)
  install || fail "a reinstall did not complete: $(said)"
  took=$((($(date +%s%N) - started) / 1000000))
  echo "a reinstall of $files files takes $took ms; killed at random moments"
  local kills=0 deadline=$((SECONDS + 20)) run
  while [ "$kills" -lt 20 ] && [ "$SECONDS" -lt "$deadline" ]; do
    "$tool" medium-install "$medium" >/dev/null 2>&1 &
    run=$!
    sleep "$(awk -v r="$RANDOM" -v t="$took" 'BEGIN { printf "%.3f", r / 32767 * t / 1000 }')"
    kill -KILL "$run" 2>/dev/null || true
    wait "$run" 2>/dev/null || true
    kills=$((kills + 1))
    all_whole || fail "after kill $kills"
  done
  echo "$kills kills, every installed file whole after each; $(temporaries) temporary files left"
  install || fail "the run after the kills did not complete: $(said)"
  all_whole || fail "after the last run"
  [ "$(temporaries)" -eq 0 ] || fail "temporary files of the killed runs are still there"
}

full_disk() {
  prepare
  local size
  size=$(du -sk "$medium" | cut -f1)
  # Room for a third of the installation.
  mount -t tmpfs -o size=$((size / 3))k tmpfs "$drive_c" || skip "cannot mount a tmpfs"
  echo "first install onto a disk with room for a third of it"
  ! install || fail "an install onto a full disk said it completed"
  grep -q "The installation stopped: a file could not be written" "$work/said" ||
    fail "no failure in the final window: $(said)"
  grep -q "Could not write C:" "$work/said" || fail "the failing file is not named: $(said)"
  [ ! -e "$HOME/Desktop/Velora.desktop" ] && [ ! -e "$XDG_DATA_HOME/applications/Vantorel" ] ||
    fail "shortcuts were made for a failed install"
  [ "$(temporaries)" -eq 0 ] || fail "the failed writes left temporary files"
  umount "$drive_c"

  echo "reinstall onto a full disk"
  mount -t tmpfs -o size=$((size * 3))k tmpfs "$drive_c"
  install || fail "the install with room did not complete: $(said)"
  checksums >"$work/reference"
  rm -f "$HOME/Desktop/Velora.desktop"
  dd if=/dev/zero of="$drive_c/filler" bs=64k 2>/dev/null || true
  ! install || fail "a reinstall onto a full disk said it completed"
  grep -q "The installation stopped" "$work/said" || fail "no failure in the final window: $(said)"
  all_whole || fail "a reinstall onto a full disk lost installed files"
  [ -f "$install/M1/Engindex.s" ] || fail "the lesson index went"
  [ ! -e "$HOME/Desktop/Velora.desktop" ] || fail "a desktop entry was written for a failed reinstall"

  echo "with room again"
  rm "$drive_c/filler"
  install || fail "the install after the full disk did not complete: $(said)"
  all_whole || fail "after the full disk"
  [ -e "$HOME/Desktop/Velora.desktop" ] || fail "no desktop entry after the completed install"
  umount "$drive_c"
}

case "$mode" in
  kill) kill_loop ;;
  full)
    if [ -z "${INTERRUPTION_WORK:-}" ]; then
      # A mount namespace of this test's own: the tmpfs goes with it.
      unshare_flags=-m
      [ "$(id -u)" -eq 0 ] || unshare_flags=-rm
      unshare "$unshare_flags" true 2>/dev/null || skip "no mount namespace (unshare $unshare_flags)"
      INTERRUPTION_WORK="$work" unshare "$unshare_flags" bash "$0" "$build" full
      exit $?
    fi
    full_disk
    ;;
  *) fail "unknown mode $mode" ;;
esac
echo "1 passed, 0 failed"
