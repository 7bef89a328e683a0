#!/usr/bin/env bash
# What the tracing benchmark reads beside the course's trace files, into OUTDIR:
#   hands/NAME/   the trace files (144 points) of each other hand's font of
#                 hand_fonts.tsv, made a display font as the course's is (the
#                 glyph codes it cannot draw left out); a font not installed is
#                 left out, and the benchmark says so
#   hands.txt     "NAME KIND" of each hand built (hand_fonts.tsv's kind)
#   words.txt     the glyph codes of each word of the demo course, left to
#                 right, one word a line
#   advances.txt  "CODE PIXELS": each glyph's advance in the course font at 144 points
# usage: build_trace_bench_data.sh VELORA_TOOL COURSE_FONT OUTDIR
set -euo pipefail
tool=$1 course_font=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
root="$here/.."
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" shape --table > "$work/table"
rm -rf "$out"
mkdir -p "$out/hands"
: > "$out/hands.txt"
grep -v '^#' "$here/hand_fonts.tsv" | while IFS=$'\t' read -r name kind source; do
  if [ ! -f "$source" ]; then
    echo "build_trace_bench_data: $source is missing (scripts/install-deps.sh --for bench): no hand $name" >&2
    continue
  fi
  "$python" "$root/tools/fonts/build_display_font.py" --skip-missing "$work/table" "$source" "$name" "$work/$name.ttf"
  "$tool" strokes build "$work/$name.ttf" 144 "$work/$name-strokes" --trace "$out/hands/$name" >/dev/null
  echo "$name $kind" >> "$out/hands.txt"
done
"$python" - "$root/course/words.tsv" > "$work/words.hex" <<'PY'
import sys
for line in open(sys.argv[1], encoding="utf-8"):
    if line.startswith("#") or not line.strip():
        continue
    print(line.split("\t")[1].encode("cp1256").hex())
PY
"$tool" shape --cp1256 - < "$work/words.hex" > "$out/words.txt"
"$python" - "$course_font" > "$out/advances.txt" <<'PY'
import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
pixels = 144 * 96 / 72 / font["head"].unitsPerEm
for code, name in sorted(font.getBestCmap().items()):
    if 0xF000 <= code <= 0xF0FF:
        print(code - 0xF000, round(font["hmtx"][name][0] * pixels, 2))
PY
