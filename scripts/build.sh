#!/usr/bin/env bash
# Configures and builds the project into build/ (or $MORIVO_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MORIVO_BUILD_DIR:-$root/build}
# ccache, when installed, keeps compiled objects across clean builds and
# between clones (set its base_dir to the folder above the clones to share).
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
cmake --build "$build"
