#!/usr/bin/env bash
# Formats the project's C++ sources with clang-format (.clang-format);
# with --check only reports the files whose format differs, and fails then.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files -- '*.cpp' '*.h' 2>/dev/null || find . -path ./build -prune -o -name '*.cpp' -print -o -name '*.h' -print)
if [ "${1:-}" = "--check" ]; then
  bad=0
  for f in "${sources[@]}"; do
    if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
      echo "format: $f differs from .clang-format (make format fixes it)"
      bad=1
    fi
  done
  exit $bad
fi
clang-format -i "${sources[@]}"
