#!/usr/bin/env bash
# Starts Velora on a program folder: the demo course's local form by default,
# or a course of your own. Velora runs from its program folder, so the program
# and its display guard are copied into it first.
# usage: run-velora.sh BUILD [APPFOLDER]
set -euo pipefail
build=$(cd "${1:?usage: run-velora.sh BUILD [APPFOLDER]}" && pwd)
folder="${2:-$build/course/local}"

[ -x "$build/bin/Velora" ] || { echo "run-velora: $build/bin/Velora is missing; build first" >&2; exit 1; }
if [ ! -f "$folder/Data/Vek.ini" ]; then
  if [ -z "${2:-}" ]; then
    echo "run-velora: no demo course in $folder; run make course first" >&2
  else
    echo "run-velora: $folder is no program folder (it has no Data/Vek.ini)" >&2
  fi
  exit 1
fi
folder=$(cd "$folder" && pwd)

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<MESSAGE
run-velora: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set).
Velora is a desktop program; to run it on a virtual screen of 800 x 600:

  xvfb-run -a -s "-screen 0 800x600x24" bash scripts/run-velora.sh $*

(make screenshots walks the course offscreen and saves pictures instead.)
MESSAGE
  exit 1
fi

cp "$build/bin/Velora" "$build/bin/velora-display-guard" "$folder/"
echo "Velora: starting on $folder"
exec "$folder/Velora"
