#!/usr/bin/env bash
# Walks the demo course offscreen (title screen, lesson index, the pen on an
# unmarked page, a card turned by Key, the letter pop-up, the speaking window)
# and saves a picture of each into docs/screenshots/; then the lesson page
# once more on a 1920x1080 screen (lesson-page-1920x1080.png).
# usage: screenshots.sh BUILD
set -euo pipefail
build=$(cd "${1:?usage: screenshots.sh BUILD}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
tool="$build/bin/velora-screenshots"
[ -x "$tool" ] || { echo "screenshots: $tool is missing; build first" >&2; exit 1; }
[ -d "$build/course/local/Data" ] || { echo "screenshots: no demo course; run make course first" >&2; exit 1; }
mkdir -p "$root/docs/screenshots"
rm -f "$root/docs/screenshots/stopped.png"
QT_QPA_PLATFORM=offscreen "$tool" "$build/course/local" "$root/docs/screenshots" 2> "$build/screenshots.log" \
  || { echo "screenshots: the walk failed; see $build/screenshots.log" >&2; tail -3 "$build/screenshots.log" >&2; exit 1; }
# The lesson page once more on a large screen, where the stage is scaled.
QT_QPA_PLATFORM=offscreen "$tool" "$build/course/local" "$root/docs/screenshots" 1920x1080 2>> "$build/screenshots.log" \
  || { echo "screenshots: the walk at 1920x1080 failed; see $build/screenshots.log" >&2; tail -3 "$build/screenshots.log" >&2; exit 1; }
