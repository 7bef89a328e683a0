#!/usr/bin/env bash
# Runs course/walk/demo_course.play with velora-tool play on a copy of the
# demo course's local form and compares its output with demo_course.expected.
# usage: walk-course.sh BUILD
set -euo pipefail
build=$(cd "${1:?usage: walk-course.sh BUILD}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/course/local" "$work/local"
{ echo "$work/local"; cat "$root/course/walk/demo_course.play"; } > "$work/walk.play"
"$build/bin/velora-tool" play "$work/walk.play" > "$work/walk.out"
diff -u "$root/course/walk/demo_course.expected" "$work/walk.out"
