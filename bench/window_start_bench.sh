#!/usr/bin/env bash
# The window's start against the floor of any Qt Widgets program:
#
#   bench/window_start_bench.sh [build folder]     (default: build)
#
# Under Xvfb, times from process start to the first painted grid of the main
# window on the sample calendar (window_start), and to the first paint
# of a plain window with the grid's font (minimal_window).  Both end
# right after that paint.  Needs xvfb-run and hyperfine.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${1:-$source_dir/build}" && pwd)
cmake --build "$build_dir" --target window_start minimal_window -j2 >/dev/null
bin="$build_dir/bin"

xvfb-run -a -s "-screen 0 1600x1000x24" \
    hyperfine -N --warmup 3 --runs 20 \
        -n minimal-window "$bin/minimal_window" \
        -n morivo-window "$bin/window_start $bin/sample.cal"
