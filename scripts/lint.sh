#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the project's sources, with the compile
# commands of BUILD; prints what it finds and fails when it finds anything.
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
[ -f "$build/compile_commands.json" ] || { echo "lint: no $build/compile_commands.json; build first" >&2; exit 1; }
mapfile -t sources < <(git ls-files -- '*.cpp' | grep -v -E '^(bench|e2e)/')
log=$(mktemp)
trap 'rm -f "$log"' EXIT
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 8 clang-tidy -p "$build" --quiet >"$log" 2>/dev/null || true
if grep -E '(warning|error):' "$log"; then
  echo "lint: $(grep -cE '(warning|error):' "$log") findings"
  exit 1
fi
echo "lint: clean"
