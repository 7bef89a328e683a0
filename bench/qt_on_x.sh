#!/usr/bin/env bash
# The desktop benchmarks on a real X server without a GPU, as on many school
# machines and virtual desktops: Xvfb at 1920x1080 under openbox, Qt on xcb
# drawing with software OpenGL. Each benchmark measures its floor (the
# minimal WebEngine program, or a bare view) in the same run, interleaved.
# Usage: bench/qt_on_x.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
for bench in qt_cold_start_bench qt_idle_bench qt_page_turn_bench qt_walk_bench; do
  echo "== $bench on X (Xvfb 1920x1080, openbox)"
  bash "$root/e2e/desktop/with_window_manager.sh" openbox 1920x1080 bash -c \
    '[ -n "${VELORA_TEST_WM:-}" ] || { echo "skipped: no X server with a window manager"; exit 0; }
     exec "$@" --benchmark_counters_tabular=true' - "$build/bench/$bench"
done
