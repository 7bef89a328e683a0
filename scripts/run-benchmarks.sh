#!/usr/bin/env bash
# Runs every benchmark program, then the side-by-side comparison scripts.
# The sound benchmarks run on a PulseAudio daemon of their own with FIFO
# devices (e2e/with_pulseaudio.sh).
set -euo pipefail
build=${1:-build}
for b in "$build"/bench/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  case "$b" in
    *sound*) bash e2e/with_pulseaudio.sh "$b" --benchmark_counters_tabular=true ;;
    *) "$b" --benchmark_counters_tabular=true ;;
  esac
done
for s in bench/*.sh; do
  [ -f "$s" ] || continue
  echo "== $(basename "$s")"
  bash "$s" "$build"
done
