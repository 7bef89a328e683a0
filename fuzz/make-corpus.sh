#!/usr/bin/env bash
# Writes the fuzz targets' seed corpus (fuzz/corpus/NAME) and the reproducers
# of known faults (fuzz/reproducers/NAME) from the demo course and the
# project's own tools: velora-tool packs containers, pack archives and stroke
# files as `make course` does. Run after `make course`; the results are kept
# in the repository, so tests never need the course.
#   bash fuzz/make-corpus.sh [BUILD]
set -euo pipefail
build=${1:-build}
tool="$build/bin/velora-tool"
course="$build/course"
here=$(cd "$(dirname "$0")" && pwd)
corpus="$here/corpus"
repro="$here/reproducers"
[ -x "$tool" ] && [ -d "$course/local" ] || { echo "needs $tool and $course (make course)" >&2; exit 2; }
rm -rf "$corpus" "$repro"
seed() { mkdir -p "$corpus/$1"; cat > "$corpus/$1/$2"; }
reproducer() { mkdir -p "$repro/$1"; cat > "$repro/$1/$2"; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Containers: two course pages and a small page, packed by the tool.
for page in l1p1 l1p3q; do seed container "$page.s" < "$course/content/m1/$page.s"; done
printf '<html><body><a href="kitab">k</a></body></html>' > "$scratch/small.htm"
"$tool" container pack "$scratch/small.htm" "$scratch/small.s"
seed container small.s < "$scratch/small.s"

# Packs: scrambled and plain, built by the tool from three small files.
mkdir -p "$scratch/packdir"
printf 'JPEG' > "$scratch/packdir/a.jpg"; printf 'RIFF....' > "$scratch/packdir/du1_1_a.wav"
printf 'meaning' > "$scratch/packdir/kitab"
"$tool" pack build "$scratch/packdir" "$scratch/P" --gap 3 >/dev/null
"$tool" pack build "$scratch/packdir" "$scratch/Pplain" --gap 1 --plain >/dev/null
seed pack scrambled < "$scratch/P"; seed pack plain < "$scratch/Pplain"

# Stroke files of the course (made by `velora-tool strokes build`): the three smallest.
for f in $(ls -S "$course/local/Write" | grep -v BGF | tail -n 3); do seed stroke_file "$f" < "$course/local/Write/$f"; done
for f in $(ls -S "$course/local/Write/Trace" | tail -n 3); do seed trace_file "$f" < "$course/local/Write/Trace/$f"; done
printf 'VeloraTrace 1 144\nbody 9 130,60 110,62 90,64\ndot 8 90,110\n' | seed trace_file two-strokes
# Sounds: a letter (8-bit) and a word (16-bit) of the course, cut short.
for f in 2 bab; do head -c 2048 "$course/content/Sounds/$f.wav" | seed wav_file "$f.wav"; done

# Pages as the courseware reads them: unpacked course pages.
for page in l1p1 l1p3q l2p1; do
  "$tool" container unpack "$course/content/m1/$page.s" "$scratch/$page.htm"
  seed link_scan "$page.htm" < "$scratch/$page.htm"
  seed page_images "$page.htm" < "$scratch/$page.htm"
done

# Lesson lists, settings and language files of the three routes.
for n in 1 2; do seed lesson_list "$n.inf" < "$course/local/Data/L1/$n.inf"; done
for route in local url packs; do seed settings_read "$route.ini" < "$course/$route/Data/Vek.ini"; done
{ cat "$course/local/Data/Vek.ini"; printf '\0Lang\0008'; } | seed ini_text vek
{ cat "$course/local/Data/Eng.inf"; printf '\0Lesson1\0Alif'; } | seed ini_text eng

# Drive maps as the README shows them.
printf 'D=/media/cdrom\n# a comment\nE:=/srv/course\n; another\n' | seed drive_map readme
printf 'C = /tmp/velora-c  \nZ=/\n' | seed drive_map replace

# Content names after the content root, as the courseware forms them.
for name in '\Images\kitab.jpg' '/m1/l1p1.s' '\Exp\kitab' '\Sounds\du1_1_a.wav' '/Images/a.jpg'; do
  printf '%s' "$name" | seed content_names "$(printf '%s' "$name" | tr -c 'a-zA-Z0-9.' '_')"
done

# Shaping: course words in Windows-1256 (the word list is UTF-8).
cut -f2 "$here/../course/words.tsv" | tail -n +2 | head -n 3 | while read -r word; do
  printf '%s' "$word" | iconv -f UTF-8 -t CP1256 | seed shaping "$(printf '%s' "$word" | md5sum | cut -c1-8)"
done

# The speaking window's command strings.
printf 'open new type waveaudio alias mysound\nset mysound time format ms bitspersample 8 samplespersec 11025\nrecord mysound to 60000\nstop mysound\nplay mysound from 1 wait\nclose mysound\n' \
  | seed audio_commands speaking

# Movie files: the SWF test movies (plain, compressed, damaged) and an HTML movie.
for movie in title frames compressed corrupt truncated; do
  seed swf_file "$movie.Dll" < "$build/swf-movies/$movie.Dll"
done
printf '<!DOCTYPE html><html><body>movie</body></html>' | seed swf_file html.Dll

# Reproducers of faults found from outside.
{ printf '<html><body><a href="kitab">'; for _ in $(seq 20000); do printf '<b>k</b>'; done; printf '</a></body></html>'; } \
  | reproducer link_scan many_tags_in_one_anchor
printf '[VekSetting]\r\nLang1=Eng\r\nLang8=Fra\r\0Lang\0008' | reproducer ini_text lone_cr_last_line
printf '[VekSetting]\rLang1=Eng\rLang8=Fra\r\0Lang\0008' | reproducer ini_text lone_cr_file
printf '/m1/l1p1.htm 1\r\n_sibling\\x.htm 1\r\n@127.0.0.1:19300/x.htm 2\r\n/../x.htm 1\r\nC:\\x 1\r\n' \
  | reproducer lesson_list leaving_the_root
printf '[VekSetting]\r\nAlwaysUpdate=0\r\nNodownload=0\r\nSetResolution=0\r\nLevel=1\r\nShowLink=0\r\nRealMode=False\r\nLang1=..\\..\\Pelmaro\r\nLang=1\r\n' \
  | reproducer settings_read language_folder_up
printf '\\Exp\\x\\..\\..\\..\\secret\\x' | reproducer content_names dotdot
printf '/Images/..\\..\\secret\\x' | reproducer content_names mixed_separators
printf '<img src="Kitab.JPG"><img src=".."><img src="../../secret/a.jpg"><img src="C:a.jpg">' \
  | reproducer page_images names
# A channel count and sample size whose product overflowed the frame size.
echo UklGRvTEAABXQVZFZm10IBAAAAIBAAH//////wIAAAD//////wIAAAAAAAAAA/wGoArKAAAAAAP8BqAKygxVDEMJ \
  | base64 -d | reproducer wav_file frame_size_overflow
echo "corpus written to $corpus and $repro"
