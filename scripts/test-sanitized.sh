#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers into
# build-sanitize/ (or $ORLAVO_BUILD_DIR) and runs the whole test suite there;
# the first report stops the test program it comes from, which fails.
# Arguments go to ctest, as with scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export ORLAVO_BUILD_DIR=${ORLAVO_BUILD_DIR:-$root/build-sanitize}
export ORLAVO_CMAKE_ARGS="-DORLAVO_SANITIZE=address,undefined"
# Leak reports are off: the web engine keeps process-wide objects to the end.
# Mismatched sized deletes are reported inside the engine's own library
# (built without the sanitizer), so that one check is off as well.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:new_delete_type_mismatch=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The fuzz targets have a sanitizer build of their own.
export ORLAVO_FUZZ_SECONDS=0
exec "$root/scripts/test.sh" "$@"
