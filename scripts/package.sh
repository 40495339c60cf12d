#!/usr/bin/env bash
# Builds a Release tree in build-release/ (or $MORIVO_PACKAGE_BUILD_DIR) and
# the Debian package morivo_<version>_<arch>.deb from it, left in that folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${MORIVO_PACKAGE_BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DMORIVO_BUILD_TESTS=OFF -DMORIVO_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB)
ls "$build"/morivo_*.deb
