#!/bin/bash
# The build refuses an upward include: the fixture builds as it stands and
# fails to compile once its lower library includes a header of the upper one.
# usage: include_roots_test.sh WORK_FOLDER
set -u
fixture=$(dirname "$0")/include_roots_fixture
work=$1
rm -rf "$work" && mkdir -p "$work"
build() {  # build FOLDER UPWARD: the build's output; its status is the build's
  cmake -S "$fixture" -B "$work/$1" -DUPWARD="$2" >/dev/null && cmake --build "$work/$1" 2>&1
}
if ! out=$(build clean OFF); then
  echo "the fixture without the upward include does not build:"; echo "$out"; exit 1
fi
if out=$(build upward ON); then
  echo "the upward include was built:"; echo "$out"; exit 1
fi
if ! grep -q 'high/high.h' <<<"$out"; then
  echo "the build failed, but not on the upward include:"; echo "$out"; exit 1
fi
echo "include roots: the upward include is refused"
