#!/usr/bin/env bash
# Fetches the SWF player (Ruffle's self-hosted build, npm @ruffle-rs/ruffle)
# into BUILD/swf-player at the version and integrity that
# platform/qt/swf_player/package-lock.json pins; npm ci refuses a package whose
# integrity differs. Does nothing when that lock is already installed there.
# usage: fetch-swf-player.sh BUILD
set -euo pipefail
build=${1:?usage: fetch-swf-player.sh BUILD}
root=$(cd "$(dirname "$0")/.." && pwd)
lock="$root/platform/qt/swf_player"
dest="$build/swf-player"

if cmp -s "$lock/package-lock.json" "$dest/package-lock.json" &&
   [ -f "$dest/node_modules/@ruffle-rs/ruffle/ruffle.js" ]; then
  exit 0
fi
mkdir -p "$dest"
cp "$lock/package.json" "$lock/package-lock.json" "$dest/"
echo "Fetching the SWF player (npm ci in $dest)"
(cd "$dest" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
