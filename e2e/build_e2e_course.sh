#!/usr/bin/env bash
# Builds the demo course for the end-to-end tests into ROOT/course, through a
# build folder of its own that borrows BUILD's velora-tool.
# usage: build_e2e_course.sh BUILD ROOT
set -uo pipefail
build=$(cd "$1" && pwd)
root=$2
mkdir -p "$root"
ln -sfn "$build/bin" "$root/bin"
ln -sfn "$build/swf-player" "$root/swf-player"
if ! bash "$(dirname "$0")/../scripts/build-course.sh" "$root" > "$root/course.log" 2>&1; then
  echo "build_e2e_course: the demo course did not build (see $root/course.log):" >&2
  tail -5 "$root/course.log" >&2
  exit 1
fi
