#!/usr/bin/env bash
# Runs each fuzz target of a libFuzzer build for SECONDS, on a working copy of
# its seed corpus and the reproducers; stops at the first target that fails.
#   bash scripts/run-fuzzers.sh BUILD [SECONDS]
set -euo pipefail
build=${1:?build folder}
seconds=${2:-60}
here=$(cd "$(dirname "$0")/.." && pwd)
# The targets' scratch files (written without fsync) go to memory when the
# machine has a tmpfs for it: on a disk the file system's own journal, not
# the parsers, would take most of the time.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ] && [ "$(stat -f -c %T /dev/shm)" = tmpfs ]; then
  export TMPDIR=/dev/shm
fi
for target in "$build"/fuzz/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target" _fuzz)
  work="$build/corpus/$name"
  mkdir -p "$work"
  seeds=()
  for folder in "$here/fuzz/corpus/$name" "$here/fuzz/reproducers/$name"; do
    [ -d "$folder" ] && seeds+=("$folder")
  done
  # A seed sets how long libFuzzer lets inputs grow. The link scan's 160 KB
  # reproducer (an anchor of 40,000 tags, linear but some 4 ms a run under
  # the sanitizers) would grow them all to its size; there inputs stay at
  # libFuzzer's usual 4 KB (the seed is cut to that), and the replay tests
  # run the reproducer whole.
  flags=()
  case $name in
    link_scan) flags+=(-max_len=4096) ;;
  esac
  echo "== $name (${seconds} s)"
  "$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    "${flags[@]}" -artifact_prefix="$build/$name-" "$work" "${seeds[@]}" 2>&1 | grep -E "^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb|==|SUMMARY)|rule broken" | tail -n 8
done
