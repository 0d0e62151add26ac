#!/usr/bin/env bash
# Configures and builds Orlavo 2000 into build/ (or $ORLAVO_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORLAVO_BUILD_DIR:-$root/build}
# Extra configure options, e.g. ORLAVO_CMAKE_ARGS="-DORLAVO_SANITIZE=address,undefined".
read -r -a extra <<< "${ORLAVO_CMAKE_ARGS:-}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" "$@"
