#!/usr/bin/env bash
# Starts Velora on the demo course (local-folder form): the program runs from
# its program folder, so it is put into BUILD/course/local first.
# usage: run-velora.sh BUILD
set -euo pipefail
build=$(cd "${1:?usage: run-velora.sh BUILD}" && pwd)
folder="$build/course/local"

[ -x "$build/bin/Velora" ] || { echo "run-velora: $build/bin/Velora is missing; build first" >&2; exit 1; }
[ -d "$folder/Data" ] || { echo "run-velora: no demo course in $folder; run make course first" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<MESSAGE
run-velora: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set).
Velora is a desktop program; to run it on a virtual screen of 800 x 600:

  xvfb-run -a -s "-screen 0 800x600x24" bash scripts/run-velora.sh $1

(make screenshots walks the course offscreen and saves pictures instead.)
MESSAGE
  exit 1
fi

cp "$build/bin/Velora" "$build/bin/velora-display-guard" "$folder/"
echo "Velora: starting on $folder"
exec "$folder/Velora"
