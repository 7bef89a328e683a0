#!/usr/bin/env bash
# Pictures of the demo course's display font and movies, for a look by eye:
#   BUILD/course-sheets/font-specimen.png  every glyph code of a01 at 48 points,
#                                          drawn by the program's canvas code
#   BUILD/course-sheets/movies.png         every movie, rendered by Chromium
# usage: course-sheets.sh BUILD   (after make course)
set -euo pipefail
build=$(cd "${1:?usage: course-sheets.sh BUILD}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
data="$build/course/local/Data"
out="$build/course-sheets"
[ -d "$data" ] || { echo "course-sheets: build the course first (make course)" >&2; exit 1; }
mkdir -p "$out"

"$build/bin/velora-tool" course specimen "$data/Fonts/a01.ttf" "$out/font-specimen.ppm"
/usr/bin/python3 -c 'import sys; from PIL import Image; Image.open(sys.argv[1]).save(sys.argv[2])' \
  "$out/font-specimen.ppm" "$out/font-specimen.png"
rm "$out/font-specimen.ppm"

/usr/bin/python3 "$root/course/sheets/contact_sheet.py" "$data" "$out/movies.html"
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
chromium --headless=new "${sandbox[@]}" --disable-gpu --hide-scrollbars --window-size=1400,3300 \
  --virtual-time-budget=6000 --screenshot="$out/movies.png" "file://$out/movies.html" 2>/dev/null
echo "course-sheets: $out/font-specimen.png $out/movies.png"
