#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless,
# then each fuzz target for a short time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORLAVO_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" --test
"$root/scripts/build.sh"

# A private environment: tests never touch the user's settings or data.
scratch=$(mktemp -d /tmp/orlavo-test.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/runtime" "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/home"
chmod 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache"
export HOME="$scratch/home"
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --disable-background-networking --disable-component-update"
export QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY=1
# No test starts the machine's speech daemon by chance (the voice's "auto"
# choice would spawn one that outlives the test); tests that speak to a
# daemon start their own.
export SPEECHD_CMD=/bin/false
if [[ $(id -u) -eq 0 ]]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"

# A short run of each fuzz target (scripts/fuzz.sh; ORLAVO_FUZZ_SECONDS=0 skips it).
fuzz_seconds=${ORLAVO_FUZZ_SECONDS:-10}
if [[ "$fuzz_seconds" != 0 ]]; then
  "$root/scripts/fuzz.sh" "$fuzz_seconds"
fi
