#!/usr/bin/env bash
# Builds morivo and runs it on the given calendar file, or on the sample.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${MORIVO_BUILD_DIR:-$root/build}
exec "$build/bin/morivo" "${@:-$build/bin/sample.cal}"
