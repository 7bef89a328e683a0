#!/usr/bin/env bash
# Builds the demo course under BUILD/course in its three forms:
#   content/  the content tree (the CD or the web server's root)
#   local/    a program folder whose content root is content/ (copy route)
#   packs/    a program folder with the content in pack archives (pack route)
#   url/      a program folder whose content root is a URL (download route);
#             serve content/ there: scripts/serve-course.sh BUILD
#   program/  the program folder as it ships, which nothing runs in (make run
#             and the screenshots use local/): the installation medium is
#             built from it
# usage: build-course.sh BUILD
set -euo pipefail
build=$(cd "${1:?usage: build-course.sh BUILD}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
tool="$build/bin/velora-tool"
swf_player="$build/swf-player/Ruffle"
out="$build/course"
work="$out/.work"
url="${VELORA_COURSE_URL:-http://127.0.0.1:8716}"
python=/usr/bin/python3

[ -x "$tool" ] || { echo "build-course: $tool is missing; build first" >&2; exit 1; }
[ -f "$swf_player/host.html" ] || { echo "build-course: the SWF player ($swf_player) is missing; build first" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$work"

echo "course: pages, pictures, sounds, explanations"
"$python" "$root/course/build_content.py" "$work" "$tool"

echo "course: display fonts, movies, stroke and trace files"
bash "$root/tools/fonts/build_display_fonts.sh" "$tool" "$work/Fonts"
"$python" "$root/course/movies/build_movies.py" "$work/Movies"
"$tool" strokes build "$work/Fonts/a01.ttf" 48 "$work/Write" >/dev/null
"$tool" strokes build "$work/Fonts/a01.ttf" 144 "$work/Write/BGF" --trace "$work/Write/Trace" >/dev/null

echo "course: content tree"
cp -r "$work/content" "$out/content"
for page in "$out"/content/m1/*.htm; do
  "$tool" container pack "$page" "${page%.htm}.s"
  rm "$page"
done

# vek_ini FOLDER REALMODE URLPATH: the settings file of one program folder.
vek_ini() {
  printf '[VekSetting]\r\nAlwaysUpdate=False\r\nNodownload=False\r\nSetResolution=False\r\nLevel=1\r\nShowLink=False\r\nRealMode=%s\r\nURLPath=%s\r\nLang1=Eng\r\nLang8=Fra\r\nLangName1=English\r\nLangName8=Fran\xe7ais\r\nLang=1\r\n' \
    "$2" "$3" > "$1/Data/Vek.ini"
}

# program_folder FOLDER: what every form's program folder holds.
program_folder() {
  mkdir -p "$1/Data/Fonts"
  cp -r "$work/program/." "$1/"
  cp "$work"/Fonts/*.ttf "$1/Data/Fonts/"
  cp "$work"/Movies/*.Dll "$1/Data/"
  # The SWF player, for courses whose movies are Flash files.
  cp -r "$swf_player" "$1/Data/Ruffle"
  cp -r "$work/Write" "$1/Write"
  # Printing swaps in these pictures; nothing fetches them, so they are
  # installed with the program.
  mkdir -p "$1/Images"
  cp "$work/content/Images/voice2.gif" "$work/content/Images/pen2.gif" "$1/Images/"
}

windows_path() { echo "Z:${1//\//\\}"; }

echo "course: local form"
program_folder "$out/local"
vek_ini "$out/local" True "$(windows_path "$out/content")"

echo "course: pack form"
program_folder "$out/packs"
vek_ini "$out/packs" False "c:\\Tavri"
"$tool" course packs "$out/content" "$out/packs/Data" >/dev/null
# As installed: the page's own pictures are shown from the program folder's
# Images (the pack route's cache serves the picture pop-up).
cp "$out"/content/Images/* "$out/packs/Images/"

echo "course: URL form ($url)"
program_folder "$out/url"
vek_ini "$out/url" True "$url"

echo "course: shipped program folder"
program_folder "$out/program"
vek_ini "$out/program" True ""

rm -rf "$work"
echo "course: built in $out"
