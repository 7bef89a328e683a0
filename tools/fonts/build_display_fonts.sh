#!/usr/bin/env bash
# Builds the display fonts a01.ttf to a05.ttf into OUTDIR from the glyph-code
# map that velora-tool prints.
# usage: build_display_fonts.sh VELORA_TOOL OUTDIR
set -euo pipefail
tool=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
amiri=/usr/share/fonts/opentype/fonts-hosny-amiri
mkdir -p "$out"
table=$(mktemp)
trap 'rm -f "$table"' EXIT
"$tool" shape --table > "$table"
grep -v '^#' "$here/display_fonts.tsv" | while IFS=$'\t' read -r name face; do
  /usr/bin/python3 "$here/build_display_font.py" "$table" "$amiri/$face" "$name" "$out/$name.ttf"
done
