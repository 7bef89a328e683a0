#!/usr/bin/env bash
# Walks the demo course offscreen (title screen, lesson index, the pen on an
# unmarked page, a card turned by Key, exercise 4's card before Key, the letter
# pop-up writing jim, the speaking window, the tracing window mid-word, lesson
# 8's signs, a French word page) and saves a
# picture of each into docs/screenshots/; then the English walk again on
# 1366x768, 1920x1080 and 2560x1440 screens, where the stage is scaled
# (NAME-WIDTHxHEIGHT.png, the lesson page as lesson-page-WIDTHxHEIGHT.png); last
# the URL form with a server that does not answer (failed-retrieval.png).
# usage: screenshots.sh BUILD
set -euo pipefail
build=$(cd "${1:?usage: screenshots.sh BUILD}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
tool="$build/bin/velora-screenshots"
[ -x "$tool" ] || { echo "screenshots: $tool is missing; build first" >&2; exit 1; }
[ -d "$build/course/local/Data" ] || { echo "screenshots: no demo course; run make course first" >&2; exit 1; }
mkdir -p "$root/docs/screenshots"
rm -f "$root/docs/screenshots/stopped.png"
# The walk chooses French on the title screen, which is written into the
# settings: it walks a copy of the course.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/course/local" "$work/local"
QT_QPA_PLATFORM=offscreen "$tool" "$work/local" "$root/docs/screenshots" 2> "$build/screenshots.log" \
  || { echo "screenshots: the walk failed; see $build/screenshots.log" >&2; tail -3 "$build/screenshots.log" >&2; exit 1; }
for size in 1366x768 1920x1080 2560x1440; do
  rm -rf "$work/local"
  cp -r "$build/course/local" "$work/local"
  QT_QPA_PLATFORM=offscreen "$tool" "$work/local" "$root/docs/screenshots" "$size" 2>> "$build/screenshots.log" \
    || { echo "screenshots: the walk at $size failed; see $build/screenshots.log" >&2; tail -3 "$build/screenshots.log" >&2; exit 1; }
done
rm -rf "$work/url"
cp -r "$build/course/url" "$work/url"
# Port 9 of the loopback: nothing listens there.
sed -i 's|^URLPath=.*|URLPath=http://127.0.0.1:9\r|' "$work/url/Data/Vek.ini"
QT_QPA_PLATFORM=offscreen "$tool" "$work/url" "$root/docs/screenshots" failed-retrieval 2>> "$build/screenshots.log" \
  || { echo "screenshots: the failed-retrieval walk failed; see $build/screenshots.log" >&2; tail -3 "$build/screenshots.log" >&2; exit 1; }
