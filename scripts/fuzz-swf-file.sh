#!/usr/bin/env bash
# Builds the movie file checks' libFuzzer target with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs it for SECONDS (default 60) on the SWF
# test movies (when built) as a seed corpus.
# usage: fuzz-swf-file.sh BUILD [SECONDS]
set -euo pipefail
build=$(cd "${1:?usage: fuzz-swf-file.sh BUILD [SECONDS]}" && pwd)
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing" >&2; exit 1; }
work="$build/fuzz/swf_file"
mkdir -p "$work/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root" \
  "$root/fuzz/swf_file_fuzz.cpp" "$root/platform/movie_file.cpp" -lz -o "$work/swf_file_fuzz"
cp "$build"/swf-movies/*.Dll "$work/corpus/" 2>/dev/null || true
printf '<!DOCTYPE html><html></html>' > "$work/corpus/html"
"$work/swf_file_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=5 "$work/corpus" 2> "$work/log" \
  || { tail -30 "$work/log" >&2; exit 1; }
tail -1 "$work/log"
