#!/usr/bin/env bash
# Builds the trace file parser's libFuzzer target with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs it for SECONDS (default 60) on the demo
# course's trace files (when built) as a seed corpus.
# usage: fuzz-trace-file.sh BUILD [SECONDS]
set -euo pipefail
build=$(cd "${1:?usage: fuzz-trace-file.sh BUILD [SECONDS]}" && pwd)
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing" >&2; exit 1; }
work="$build/fuzz/trace_file"
mkdir -p "$work/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root" \
  "$root/fuzz/trace_file_fuzz.cpp" "$root/writing/trace_file.cpp" "$root/platform/file_system.cpp" \
  "$root/platform/drive_map.cpp" "$root/platform/host_files.cpp" "$root/common/path_helpers.cpp" \
  -o "$work/trace_file_fuzz"
cp "$build"/course/local/Write/Trace/* "$work/corpus/" 2>/dev/null || true
printf 'VeloraTrace 1 144\nbody 9 130,60 110,62 90,64\ndot 8 90,110\n' > "$work/corpus/seed"
"$work/trace_file_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=5 "$work/corpus" 2> "$work/log" \
  || { tail -30 "$work/log" >&2; exit 1; }
tail -1 "$work/log"
